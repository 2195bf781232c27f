-- Entries that repeat. Nothing posts by itself: the user posts or skips each one as it comes due.

CREATE TABLE recurring_entries (
    id INTEGER PRIMARY KEY,
    memo TEXT NOT NULL DEFAULT '',
    frequency TEXT NOT NULL CHECK (frequency IN ('weekly', 'biweekly', 'monthly', 'quarterly', 'yearly')),
    -- Later dates are counted from here, so that the 31st comes back after a shorter month.
    start_date TEXT NOT NULL CHECK (date(start_date) = start_date),
    -- How many dates have been posted or skipped.
    done INTEGER NOT NULL DEFAULT 0 CHECK (done >= 0),
    next_date TEXT NOT NULL CHECK (date(next_date) = next_date),
    end_date TEXT CHECK (end_date IS NULL OR date(end_date) = end_date),
    created_at TEXT NOT NULL DEFAULT (datetime('now'))
);

CREATE TABLE recurring_lines (
    id INTEGER PRIMARY KEY,
    recurring_id INTEGER NOT NULL REFERENCES recurring_entries (id) ON DELETE CASCADE,
    account_id INTEGER NOT NULL REFERENCES accounts (id),
    description TEXT NOT NULL DEFAULT '',
    debit_cents INTEGER NOT NULL DEFAULT 0 CHECK (debit_cents >= 0),
    credit_cents INTEGER NOT NULL DEFAULT 0 CHECK (credit_cents >= 0),
    CHECK ((debit_cents = 0) <> (credit_cents = 0))
);
CREATE INDEX recurring_lines_entry ON recurring_lines (recurring_id);
