-- Vendors, bills and bill payments.

CREATE TABLE vendors (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    contact_name TEXT,
    email TEXT,
    phone TEXT,
    address_line1 TEXT,
    address_line2 TEXT,
    city TEXT,
    province TEXT,
    postal_code TEXT,
    -- Our customer number with the vendor.
    account_number TEXT,
    -- The vendor's GST/HST number, which the CRA requires for input tax credits.
    tax_number TEXT,
    default_account_id INTEGER REFERENCES accounts (id),
    default_tax_code_id INTEGER REFERENCES tax_codes (id),
    terms_days INTEGER NOT NULL DEFAULT 30 CHECK (terms_days BETWEEN 0 AND 365),
    notes TEXT,
    is_active INTEGER NOT NULL DEFAULT 1 CHECK (is_active IN (0, 1)),
    created_at TEXT NOT NULL DEFAULT (datetime('now'))
);

CREATE TABLE bills (
    id INTEGER PRIMARY KEY,
    vendor_id INTEGER NOT NULL REFERENCES vendors (id),
    bill_number TEXT,
    bill_date TEXT NOT NULL CHECK (date(bill_date) = bill_date),
    due_date TEXT NOT NULL CHECK (date(due_date) = due_date),
    memo TEXT NOT NULL DEFAULT '',
    status TEXT NOT NULL DEFAULT 'draft' CHECK (status IN ('draft', 'posted')),
    -- Totals of the lines, kept so that lists and balances need not add them up.
    tax_cents INTEGER NOT NULL DEFAULT 0,
    total_cents INTEGER NOT NULL DEFAULT 0,
    journal_entry_id INTEGER REFERENCES journal_entries (id),
    voided_at TEXT,
    reversal_entry_id INTEGER REFERENCES journal_entries (id),
    created_at TEXT NOT NULL DEFAULT (datetime('now')),
    CHECK (bill_date <= due_date)
);
CREATE INDEX bills_vendor ON bills (vendor_id);
CREATE INDEX bills_due_date ON bills (due_date);

CREATE TABLE bill_lines (
    id INTEGER PRIMARY KEY,
    bill_id INTEGER NOT NULL REFERENCES bills (id) ON DELETE CASCADE,
    account_id INTEGER REFERENCES accounts (id),
    description TEXT NOT NULL DEFAULT '',
    -- Before tax. A negative amount, such as a discount, is credited to its account.
    amount_cents INTEGER NOT NULL,
    tax_code_id INTEGER REFERENCES tax_codes (id),
    tax_cents INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX bill_lines_bill ON bill_lines (bill_id);

CREATE TABLE bill_payments (
    id INTEGER PRIMARY KEY,
    vendor_id INTEGER NOT NULL REFERENCES vendors (id),
    date TEXT NOT NULL CHECK (date(date) = date),
    account_id INTEGER NOT NULL REFERENCES accounts (id),
    reference TEXT NOT NULL DEFAULT '',
    memo TEXT NOT NULL DEFAULT '',
    amount_cents INTEGER NOT NULL CHECK (amount_cents > 0),
    journal_entry_id INTEGER NOT NULL REFERENCES journal_entries (id),
    voided_at TEXT,
    reversal_entry_id INTEGER REFERENCES journal_entries (id),
    created_at TEXT NOT NULL DEFAULT (datetime('now'))
);
CREATE INDEX bill_payments_vendor ON bill_payments (vendor_id);

CREATE TABLE bill_payment_allocations (
    payment_id INTEGER NOT NULL REFERENCES bill_payments (id) ON DELETE CASCADE,
    bill_id INTEGER NOT NULL REFERENCES bills (id),
    amount_cents INTEGER NOT NULL CHECK (amount_cents > 0),
    PRIMARY KEY (payment_id, bill_id)
);
CREATE INDEX bill_payment_allocations_bill ON bill_payment_allocations (bill_id);

-- The bills that count.
CREATE VIEW effective_bills AS
SELECT * FROM bills WHERE status = 'posted' AND voided_at IS NULL;

CREATE VIEW bill_paid AS
SELECT a.bill_id, SUM(a.amount_cents) AS paid_cents
FROM bill_payment_allocations a
JOIN bill_payments p ON p.id = a.payment_id
WHERE p.voided_at IS NULL
GROUP BY a.bill_id;
