-- Matching an account's entries to its statement.

CREATE TABLE reconciliations (
    id INTEGER PRIMARY KEY,
    account_id INTEGER NOT NULL REFERENCES accounts (id),
    statement_date TEXT NOT NULL CHECK (date(statement_date) = statement_date),
    -- As the statement shows it: the bank balance of an asset, the amount owing on a liability.
    statement_balance_cents INTEGER NOT NULL,
    opening_balance_cents INTEGER NOT NULL,
    status TEXT NOT NULL DEFAULT 'draft' CHECK (status IN ('draft', 'finished')),
    finished_at TEXT,
    created_at TEXT NOT NULL DEFAULT (datetime('now'))
);
CREATE UNIQUE INDEX reconciliations_one_draft ON reconciliations (account_id) WHERE status = 'draft';

-- NULL while the line is outstanding.
ALTER TABLE journal_lines ADD COLUMN reconciliation_id INTEGER REFERENCES reconciliations (id);
CREATE INDEX journal_lines_reconciliation ON journal_lines (reconciliation_id);
