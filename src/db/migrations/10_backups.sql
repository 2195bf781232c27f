-- The backups made of this file. A backup holds only the rows from before it was made.

CREATE TABLE backups (
    id INTEGER PRIMARY KEY,
    made_at TEXT NOT NULL DEFAULT (datetime('now')),
    file_name TEXT NOT NULL,
    folder TEXT NOT NULL,
    size_bytes INTEGER NOT NULL
);
