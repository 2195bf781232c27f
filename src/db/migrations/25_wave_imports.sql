-- The Wave transaction behind each imported entry, so that a later import brings in only what is new.

CREATE TABLE wave_imports (
    transaction_id TEXT PRIMARY KEY,
    journal_entry_id INTEGER NOT NULL REFERENCES journal_entries (id),
    imported_at TEXT NOT NULL DEFAULT (datetime('now'))
);
