-- What a customer owed before these books began. Such an invoice keeps its number from the earlier system.

ALTER TABLE invoices ADD COLUMN is_opening INTEGER NOT NULL DEFAULT 0 CHECK (is_opening IN (0, 1));
