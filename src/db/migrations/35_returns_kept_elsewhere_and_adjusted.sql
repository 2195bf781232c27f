-- A period that ended before the books were kept here was the other program's to file: recording it as filed there
-- moves its tax as filing does, and leaves nothing to pay here.
ALTER TABLE gst_hst_returns ADD COLUMN filed_elsewhere INTEGER NOT NULL DEFAULT 0 CHECK (filed_elsewhere IN (0, 1));

-- A payment or refund of what the other program's books left owing to the CRA, which belongs to no return here and is
-- no instalment.
ALTER TABLE gst_hst_payments ADD COLUMN brought_in INTEGER NOT NULL DEFAULT 0 CHECK (brought_in IN (0, 1));

-- What entries dated in a period after its return was filed changed, once recorded as an adjustment of that return:
-- the difference is moved into GST/HST Payable by an entry of the return's own, and the CRA is asked to adjust the
-- return it holds.
ALTER TABLE gst_hst_returns ADD COLUMN adjusted_sales_cents INTEGER NOT NULL DEFAULT 0;
ALTER TABLE gst_hst_returns ADD COLUMN adjusted_collected_cents INTEGER NOT NULL DEFAULT 0;
ALTER TABLE gst_hst_returns ADD COLUMN adjusted_itc_cents INTEGER NOT NULL DEFAULT 0;
ALTER TABLE gst_hst_returns ADD COLUMN adjusted_date TEXT CHECK (adjusted_date IS NULL OR date(adjusted_date) = adjusted_date);
