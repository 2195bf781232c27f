-- What the reads need to cost what their answer holds, however long the books have been kept.
--
-- A line carries its entry's date, kept by the books themselves whoever writes the line or moves the entry, so that
-- one account's lines of a stretch are found by account and date without the rest of its history.
ALTER TABLE journal_lines ADD COLUMN date TEXT CHECK (date(date) = date);
UPDATE journal_lines SET date = (SELECT date FROM journal_entries WHERE id = journal_lines.entry_id);
CREATE INDEX journal_lines_account_date ON journal_lines (account_id, date);
DROP INDEX journal_lines_account;
-- A bank account's worksheet shows what is still to reconcile, which in a long-used account is a few lines of many.
CREATE INDEX journal_lines_unreconciled ON journal_lines (account_id, date) WHERE reconciliation_id IS NULL;

CREATE TRIGGER journal_lines_dated AFTER INSERT ON journal_lines BEGIN
    UPDATE journal_lines SET date = (SELECT date FROM journal_entries WHERE id = NEW.entry_id) WHERE id = NEW.id;
END;

CREATE TRIGGER journal_entries_redated AFTER UPDATE OF date ON journal_entries BEGIN
    UPDATE journal_lines SET date = NEW.date WHERE entry_id = NEW.id;
END;

-- The entries that brought another program's books in are found by what made them.
CREATE INDEX journal_entries_source ON journal_entries (source, date);

-- Bills are read by their date, and items' purchases by the item, of which many books have none.
CREATE INDEX bills_date ON bills (bill_date);
CREATE INDEX bill_lines_item ON bill_lines (item_id) WHERE item_id IS NOT NULL;
