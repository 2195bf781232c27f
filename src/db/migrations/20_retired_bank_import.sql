-- The tables of a bank statement import that was withdrawn. Nothing uses them; files at this version have them.

CREATE TABLE bank_lines (
    id INTEGER PRIMARY KEY,
    account_id INTEGER NOT NULL REFERENCES accounts (id),
    date TEXT NOT NULL CHECK (date(date) = date),
    description TEXT NOT NULL DEFAULT '',
    amount_cents INTEGER NOT NULL,
    journal_line_id INTEGER REFERENCES journal_lines (id) ON DELETE SET NULL,
    ignored INTEGER NOT NULL DEFAULT 0 CHECK (ignored IN (0, 1)),
    imported_at TEXT NOT NULL DEFAULT (datetime('now'))
);
CREATE INDEX bank_lines_account_date ON bank_lines (account_id, date);
CREATE UNIQUE INDEX bank_lines_journal_line ON bank_lines (journal_line_id) WHERE journal_line_id IS NOT NULL;

CREATE TABLE bank_csv_formats (
    account_id INTEGER PRIMARY KEY REFERENCES accounts (id),
    format TEXT NOT NULL
);

CREATE TABLE bank_rules (
    pattern TEXT PRIMARY KEY,
    account_id INTEGER NOT NULL REFERENCES accounts (id),
    tax_code_id INTEGER REFERENCES tax_codes (id)
);
