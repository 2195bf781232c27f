-- A period that ended before the books were kept here was the other program's to file: recording it as filed there
-- moves its tax as filing does, and leaves nothing to pay here.
ALTER TABLE gst_hst_returns ADD COLUMN filed_elsewhere INTEGER NOT NULL DEFAULT 0 CHECK (filed_elsewhere IN (0, 1));

-- A payment or refund of what the other program's books left owing to the CRA, which belongs to no return here and is
-- no instalment.
ALTER TABLE gst_hst_payments ADD COLUMN brought_in INTEGER NOT NULL DEFAULT 0 CHECK (brought_in IN (0, 1));
