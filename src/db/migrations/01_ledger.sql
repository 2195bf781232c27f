-- The double-entry ledger, sales tax codes and the starter chart of accounts.
--
-- Throughout the schema money is in cents, quantities and hours are in hundredths, rates are in basis points and
-- dates are ISO text. A posted document is never deleted: it is voided by a reversing entry.

CREATE TABLE company_info (
    id INTEGER PRIMARY KEY CHECK (id = 1),
    name TEXT NOT NULL,
    business_number TEXT,
    fiscal_year_start_month INTEGER NOT NULL DEFAULT 1 CHECK (fiscal_year_start_month BETWEEN 1 AND 12),
    created_at TEXT NOT NULL DEFAULT (datetime('now'))
);

CREATE TABLE accounts (
    id INTEGER PRIMARY KEY,
    number TEXT NOT NULL UNIQUE,
    name TEXT NOT NULL,
    type TEXT NOT NULL CHECK (type IN ('asset', 'liability', 'equity', 'revenue', 'cost_of_sales', 'expense')),
    is_active INTEGER NOT NULL DEFAULT 1 CHECK (is_active IN (0, 1)),
    -- An account that the program posts to by number.
    is_system INTEGER NOT NULL DEFAULT 0 CHECK (is_system IN (0, 1))
);

CREATE TABLE journal_entries (
    id INTEGER PRIMARY KEY,
    date TEXT NOT NULL CHECK (date(date) = date),
    memo TEXT NOT NULL DEFAULT '',
    -- What made the entry, and the id of that record.
    source TEXT NOT NULL DEFAULT 'manual',
    source_id INTEGER,
    created_at TEXT NOT NULL DEFAULT (datetime('now'))
);
CREATE INDEX journal_entries_date ON journal_entries (date);

CREATE TABLE journal_lines (
    id INTEGER PRIMARY KEY,
    entry_id INTEGER NOT NULL REFERENCES journal_entries (id) ON DELETE CASCADE,
    account_id INTEGER NOT NULL REFERENCES accounts (id),
    description TEXT NOT NULL DEFAULT '',
    debit_cents INTEGER NOT NULL DEFAULT 0 CHECK (debit_cents >= 0),
    credit_cents INTEGER NOT NULL DEFAULT 0 CHECK (credit_cents >= 0),
    CHECK ((debit_cents = 0) <> (credit_cents = 0))
);
CREATE INDEX journal_lines_entry ON journal_lines (entry_id);
CREATE INDEX journal_lines_account ON journal_lines (account_id);

CREATE TABLE tax_codes (
    id INTEGER PRIMARY KEY,
    code TEXT NOT NULL UNIQUE,
    name TEXT NOT NULL,
    collected_account_id INTEGER REFERENCES accounts (id),
    paid_account_id INTEGER REFERENCES accounts (id)
);

-- A change of rate is a new row, so that earlier documents keep the rate of their day.
CREATE TABLE tax_rates (
    id INTEGER PRIMARY KEY,
    tax_code_id INTEGER NOT NULL REFERENCES tax_codes (id),
    rate_basis_points INTEGER NOT NULL CHECK (rate_basis_points >= 0),
    effective_from TEXT NOT NULL CHECK (date(effective_from) = effective_from),
    UNIQUE (tax_code_id, effective_from)
);

-- Suits a retail store that uses periodic inventory.
INSERT INTO accounts (number, name, type, is_system) VALUES
    ('1000', 'Cash on Hand', 'asset', 0),
    ('1010', 'Chequing Account', 'asset', 1),
    ('1100', 'Accounts Receivable', 'asset', 0),
    ('1200', 'Inventory', 'asset', 1),
    ('1300', 'Prepaid Expenses', 'asset', 0),
    ('1500', 'Furniture & Fixtures', 'asset', 0),
    ('1510', 'Accumulated Amortization - Furniture & Fixtures', 'asset', 0),
    ('1520', 'Computer Equipment', 'asset', 0),
    ('1530', 'Accumulated Amortization - Computer Equipment', 'asset', 0),
    ('1600', 'Leasehold Improvements', 'asset', 0),
    ('1610', 'Accumulated Amortization - Leasehold Improvements', 'asset', 0),
    ('2000', 'Accounts Payable', 'liability', 1),
    ('2100', 'HST/GST Collected', 'liability', 1),
    ('2110', 'HST/GST Paid (Input Tax Credits)', 'liability', 1),
    ('2200', 'CPP Payable', 'liability', 1),
    ('2210', 'EI Payable', 'liability', 1),
    ('2220', 'Income Tax Withheld Payable', 'liability', 1),
    ('2230', 'Vacation Pay Payable', 'liability', 1),
    ('2400', 'Credit Card Payable', 'liability', 0),
    ('2500', 'Due to Owner / Shareholder', 'liability', 0),
    ('2700', 'Long-Term Loan', 'liability', 0),
    ('3000', 'Owner''s Capital / Share Capital', 'equity', 0),
    ('3100', 'Retained Earnings', 'equity', 1),
    ('3200', 'Owner''s Drawings / Dividends', 'equity', 0),
    ('4000', 'Sales', 'revenue', 1),
    ('4100', 'Sales Returns & Allowances', 'revenue', 0),
    ('4200', 'Sales Discounts', 'revenue', 0),
    ('4900', 'Other Income', 'revenue', 0),
    ('5000', 'Purchases', 'cost_of_sales', 1),
    ('5010', 'Freight In', 'cost_of_sales', 0),
    ('5020', 'Duty & Brokerage', 'cost_of_sales', 0),
    ('5050', 'Purchase Returns & Discounts', 'cost_of_sales', 0),
    ('5100', 'Inventory Adjustment (Year-End Count)', 'cost_of_sales', 1),
    ('6000', 'Wages & Salaries', 'expense', 1),
    ('6010', 'Employer CPP Expense', 'expense', 1),
    ('6020', 'Employer EI Expense', 'expense', 1),
    ('6100', 'Rent', 'expense', 0),
    ('6110', 'Utilities', 'expense', 0),
    ('6120', 'Telephone & Internet', 'expense', 0),
    ('6130', 'Insurance', 'expense', 0),
    ('6140', 'Advertising & Promotion', 'expense', 0),
    ('6150', 'Bank Charges', 'expense', 0),
    ('6160', 'Credit & Debit Card Fees', 'expense', 0),
    ('6170', 'Office Supplies', 'expense', 0),
    ('6180', 'Store Supplies & Packaging', 'expense', 0),
    ('6190', 'Repairs & Maintenance', 'expense', 0),
    ('6200', 'Professional Fees', 'expense', 0),
    ('6210', 'Licences, Dues & Memberships', 'expense', 0),
    ('6220', 'Amortization', 'expense', 0),
    ('6230', 'Interest Expense', 'expense', 0),
    ('6240', 'Travel', 'expense', 0),
    ('6250', 'Vehicle Expense', 'expense', 0),
    ('6260', 'Software & Subscriptions', 'expense', 0),
    ('6900', 'Miscellaneous Expense', 'expense', 0);

WITH tax (collected, paid) AS (
    SELECT (SELECT id FROM accounts WHERE number = '2100'), (SELECT id FROM accounts WHERE number = '2110')
)
INSERT INTO tax_codes (code, name, collected_account_id, paid_account_id)
SELECT 'HST-NS', 'HST Nova Scotia', collected, paid FROM tax
UNION ALL SELECT 'HST-ON', 'HST Ontario', collected, paid FROM tax
UNION ALL SELECT 'HST-15', 'HST New Brunswick / Newfoundland & Labrador / PEI', collected, paid FROM tax
UNION ALL SELECT 'GST', 'GST only (AB, BC, MB, QC, SK, territories)', collected, paid FROM tax
UNION ALL SELECT 'EXEMPT', 'Zero-rated / exempt / no tax charged', NULL, NULL;

INSERT INTO tax_rates (tax_code_id, rate_basis_points, effective_from) VALUES
    ((SELECT id FROM tax_codes WHERE code = 'HST-NS'), 1500, '2010-07-01'),
    ((SELECT id FROM tax_codes WHERE code = 'HST-NS'), 1400, '2025-04-01'),
    ((SELECT id FROM tax_codes WHERE code = 'HST-ON'), 1300, '2010-07-01'),
    ((SELECT id FROM tax_codes WHERE code = 'HST-15'), 1500, '2016-10-01'),
    ((SELECT id FROM tax_codes WHERE code = 'GST'), 500, '2008-01-01'),
    ((SELECT id FROM tax_codes WHERE code = 'EXEMPT'), 0, '2000-01-01');
