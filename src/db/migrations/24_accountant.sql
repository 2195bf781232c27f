-- Working with an accountant.

-- Names these books, so that an accountant's changes only go back into the books they were made from.
ALTER TABLE company_info ADD COLUMN books_id TEXT;
-- Set only in an accountant's copy. Entries and accounts after the base ids are the accountant's own.
ALTER TABLE company_info ADD COLUMN copy_id TEXT;
ALTER TABLE company_info ADD COLUMN copy_made_at TEXT;
ALTER TABLE company_info ADD COLUMN copy_base_entry_id INTEGER;
ALTER TABLE company_info ADD COLUMN copy_base_account_id INTEGER;

-- In a copy: the entries already sent, which the client may have brought in.
CREATE TABLE accountant_sent (
    journal_entry_id INTEGER PRIMARY KEY REFERENCES journal_entries (id),
    sent_at TEXT NOT NULL DEFAULT (datetime('now'))
);

-- In the client's books: the entries brought in, so that the same file posts nothing twice.
CREATE TABLE accountant_imports (
    uid TEXT PRIMARY KEY,
    journal_entry_id INTEGER NOT NULL REFERENCES journal_entries (id),
    from_name TEXT NOT NULL,
    imported_at TEXT NOT NULL DEFAULT (datetime('now'))
);
