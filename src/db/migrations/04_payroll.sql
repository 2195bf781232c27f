-- Employees, pay runs and pay stubs. The statutory rates belong to the program, not to the file.

CREATE TABLE employees (
    id INTEGER PRIMARY KEY,
    first_name TEXT NOT NULL,
    last_name TEXT NOT NULL,
    sin TEXT,
    birth_date TEXT CHECK (birth_date IS NULL OR date(birth_date) = birth_date),
    hire_date TEXT NOT NULL CHECK (date(hire_date) = hire_date),
    termination_date TEXT CHECK (termination_date IS NULL OR date(termination_date) = termination_date),
    address_line1 TEXT,
    address_line2 TEXT,
    city TEXT,
    postal_code TEXT,
    email TEXT,
    phone TEXT,
    -- Of employment: it decides provincial tax and employment standards.
    province TEXT NOT NULL DEFAULT 'NS',
    pay_frequency TEXT NOT NULL CHECK (pay_frequency IN ('weekly', 'biweekly', 'semimonthly', 'monthly')),
    pay_type TEXT NOT NULL CHECK (pay_type IN ('hourly', 'salary')),
    -- The hourly rate, or the annual salary.
    pay_rate_cents INTEGER NOT NULL CHECK (pay_rate_cents >= 0),
    default_hours INTEGER NOT NULL DEFAULT 0 CHECK (default_hours >= 0),
    -- TD1 total claims; NULL is the basic personal amount.
    federal_claim_cents INTEGER CHECK (federal_claim_cents IS NULL OR federal_claim_cents >= 0),
    provincial_claim_cents INTEGER CHECK (provincial_claim_cents IS NULL OR provincial_claim_cents >= 0),
    -- NULL is the provincial minimum for the years of service.
    vacation_rate_bp INTEGER CHECK (vacation_rate_bp IS NULL OR vacation_rate_bp BETWEEN 0 AND 10000),
    vacation_pay_mode TEXT NOT NULL DEFAULT 'each_pay' CHECK (vacation_pay_mode IN ('each_pay', 'accrue', 'time_off')),
    cpp_exempt INTEGER NOT NULL DEFAULT 0 CHECK (cpp_exempt IN (0, 1)),
    ei_exempt INTEGER NOT NULL DEFAULT 0 CHECK (ei_exempt IN (0, 1)),
    created_at TEXT NOT NULL DEFAULT (datetime('now'))
);

CREATE TABLE pay_runs (
    id INTEGER PRIMARY KEY,
    pay_frequency TEXT NOT NULL CHECK (pay_frequency IN ('weekly', 'biweekly', 'semimonthly', 'monthly')),
    period_start TEXT NOT NULL CHECK (date(period_start) = period_start),
    period_end TEXT NOT NULL CHECK (date(period_end) = period_end),
    pay_date TEXT NOT NULL CHECK (date(pay_date) = pay_date),
    status TEXT NOT NULL DEFAULT 'draft' CHECK (status IN ('draft', 'posted')),
    journal_entry_id INTEGER REFERENCES journal_entries (id),
    created_at TEXT NOT NULL DEFAULT (datetime('now')),
    CHECK (period_start <= period_end)
);
CREATE INDEX pay_runs_pay_date ON pay_runs (pay_date);

-- Recalculated while its run is a draft, frozen once the run is posted.
CREATE TABLE pay_stubs (
    id INTEGER PRIMARY KEY,
    pay_run_id INTEGER NOT NULL REFERENCES pay_runs (id) ON DELETE CASCADE,
    employee_id INTEGER NOT NULL REFERENCES employees (id),
    gross_cents INTEGER NOT NULL DEFAULT 0,
    -- Paid on this cheque, payouts included; earned but owed for later; paid out of what was owed.
    vacation_pay_cents INTEGER NOT NULL DEFAULT 0,
    vacation_accrued_cents INTEGER NOT NULL DEFAULT 0,
    vacation_payout_cents INTEGER NOT NULL DEFAULT 0,
    cpp_cents INTEGER NOT NULL DEFAULT 0,
    cpp2_cents INTEGER NOT NULL DEFAULT 0,
    ei_cents INTEGER NOT NULL DEFAULT 0,
    federal_tax_cents INTEGER NOT NULL DEFAULT 0,
    provincial_tax_cents INTEGER NOT NULL DEFAULT 0,
    net_cents INTEGER NOT NULL DEFAULT 0,
    employer_cpp_cents INTEGER NOT NULL DEFAULT 0,
    employer_cpp2_cents INTEGER NOT NULL DEFAULT 0,
    employer_ei_cents INTEGER NOT NULL DEFAULT 0,
    UNIQUE (pay_run_id, employee_id)
);
CREATE INDEX pay_stubs_employee ON pay_stubs (employee_id);

CREATE TABLE pay_stub_lines (
    id INTEGER PRIMARY KEY,
    pay_stub_id INTEGER NOT NULL REFERENCES pay_stubs (id) ON DELETE CASCADE,
    kind TEXT NOT NULL
        CHECK (kind IN ('regular', 'salary', 'overtime', 'holiday', 'bonus', 'other', 'vacation', 'vacation_payout')),
    description TEXT NOT NULL DEFAULT '',
    hours INTEGER CHECK (hours IS NULL OR hours >= 0),
    rate_cents INTEGER CHECK (rate_cents IS NULL OR rate_cents >= 0),
    amount_cents INTEGER NOT NULL CHECK (amount_cents >= 0)
);
CREATE INDEX pay_stub_lines_stub ON pay_stub_lines (pay_stub_id);

-- Source deductions sent to the CRA, one row for each month of pay dates.
CREATE TABLE payroll_remittances (
    month TEXT PRIMARY KEY CHECK (month GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]'),
    paid_date TEXT NOT NULL CHECK (date(paid_date) = paid_date),
    amount_cents INTEGER NOT NULL,
    journal_entry_id INTEGER NOT NULL REFERENCES journal_entries (id)
);
