-- Customer credit notes and refunds. A credit note is stored like an invoice, and has its own number series.

ALTER TABLE invoices ADD COLUMN is_credit INTEGER NOT NULL DEFAULT 0 CHECK (is_credit IN (0, 1));
ALTER TABLE customer_payments ADD COLUMN is_refund INTEGER NOT NULL DEFAULT 0 CHECK (is_refund IN (0, 1));
ALTER TABLE invoice_settings ADD COLUMN credit_prefix TEXT NOT NULL DEFAULT 'CN-';
ALTER TABLE invoice_settings ADD COLUMN credit_next_number INTEGER NOT NULL DEFAULT 1001 CHECK (credit_next_number > 0);

DROP VIEW effective_ar_allocations;

-- Matches a payment or credit note with the invoice or refund that it settles, on a date of its own.
CREATE TABLE ar_allocations_new (
    id INTEGER PRIMARY KEY,
    date TEXT NOT NULL CHECK (date(date) = date),
    payment_id INTEGER REFERENCES customer_payments (id),
    credit_id INTEGER REFERENCES invoices (id),
    invoice_id INTEGER REFERENCES invoices (id),
    refund_id INTEGER REFERENCES customer_payments (id),
    amount_cents INTEGER NOT NULL CHECK (amount_cents > 0),
    CHECK ((payment_id IS NULL) <> (credit_id IS NULL)),
    CHECK ((invoice_id IS NULL) <> (refund_id IS NULL))
);

INSERT INTO ar_allocations_new (id, date, payment_id, invoice_id, amount_cents)
SELECT a.id, p.date, a.payment_id, a.invoice_id, a.amount_cents
FROM ar_allocations a
JOIN customer_payments p ON p.id = a.payment_id;
DROP TABLE ar_allocations;
ALTER TABLE ar_allocations_new RENAME TO ar_allocations;

CREATE INDEX ar_allocations_payment ON ar_allocations (payment_id);
CREATE INDEX ar_allocations_credit ON ar_allocations (credit_id);
CREATE INDEX ar_allocations_invoice ON ar_allocations (invoice_id);
CREATE INDEX ar_allocations_refund ON ar_allocations (refund_id);

-- The applications with nothing voided on either side.
CREATE VIEW effective_ar_allocations AS
SELECT a.*
FROM ar_allocations a
LEFT JOIN customer_payments p ON p.id = a.payment_id
LEFT JOIN invoices c ON c.id = a.credit_id
LEFT JOIN invoices i ON i.id = a.invoice_id
LEFT JOIN customer_payments r ON r.id = a.refund_id
WHERE p.voided_at IS NULL AND c.voided_at IS NULL AND i.voided_at IS NULL AND r.voided_at IS NULL;
