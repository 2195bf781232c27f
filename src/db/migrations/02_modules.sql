-- Features that a company turns on or off. A module without a row has its default, so a new one needs no migration.

CREATE TABLE company_modules (
    key TEXT PRIMARY KEY,
    enabled INTEGER NOT NULL CHECK (enabled IN (0, 1))
);
