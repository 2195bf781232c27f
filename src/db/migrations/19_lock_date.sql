-- Nothing dated on or before this can be posted, changed or voided.

ALTER TABLE company_info ADD COLUMN locked_through TEXT
    CHECK (locked_through IS NULL OR date(locked_through) = locked_through);
