-- Filing a return moves the period's tax and credits into GST/HST Payable, which payments and refunds then clear.

INSERT INTO accounts (number, name, type, is_system, gifi_code)
SELECT '2120', 'GST/HST Payable', 'liability', 1, '2680'
WHERE NOT EXISTS (SELECT 1 FROM accounts WHERE number = '2120');

ALTER TABLE company_info ADD COLUMN gst_hst_frequency TEXT NOT NULL DEFAULT 'annual'
    CHECK (gst_hst_frequency IN ('monthly', 'quarterly', 'annual'));

CREATE TABLE gst_hst_returns (
    id INTEGER PRIMARY KEY,
    period_start TEXT NOT NULL CHECK (date(period_start) = period_start),
    period_end TEXT NOT NULL CHECK (date(period_end) = period_end),
    filed_date TEXT NOT NULL CHECK (date(filed_date) = filed_date),
    -- Lines 101, 103, 106 and 110, as filed.
    sales_cents INTEGER NOT NULL,
    collected_cents INTEGER NOT NULL,
    itc_cents INTEGER NOT NULL,
    instalments_cents INTEGER NOT NULL DEFAULT 0,
    -- NULL for a nil return.
    journal_entry_id INTEGER REFERENCES journal_entries (id),
    voided_at TEXT,
    reversal_entry_id INTEGER REFERENCES journal_entries (id)
);
CREATE UNIQUE INDEX gst_hst_returns_period ON gst_hst_returns (period_start) WHERE voided_at IS NULL;

CREATE TABLE gst_hst_payments (
    id INTEGER PRIMARY KEY,
    date TEXT NOT NULL CHECK (date(date) = date),
    account_id INTEGER NOT NULL REFERENCES accounts (id),
    -- Positive when paid to the CRA, negative when received from it.
    amount_cents INTEGER NOT NULL CHECK (amount_cents <> 0),
    -- NULL for an instalment.
    return_id INTEGER REFERENCES gst_hst_returns (id),
    reference TEXT NOT NULL DEFAULT '',
    journal_entry_id INTEGER NOT NULL REFERENCES journal_entries (id),
    voided_at TEXT,
    reversal_entry_id INTEGER REFERENCES journal_entries (id)
);
