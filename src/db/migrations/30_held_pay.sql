-- Net pay held back at an employee's request. It was taxed when earned, so it changes neither gross nor deductions.

INSERT INTO accounts (number, name, type, is_system, gifi_code)
SELECT '2240', 'Employee Funds Held', 'liability', 1, '2620'
WHERE NOT EXISTS (SELECT 1 FROM accounts WHERE number = '2240');

ALTER TABLE pay_stubs ADD COLUMN held_cents INTEGER NOT NULL DEFAULT 0 CHECK (held_cents >= 0);
ALTER TABLE pay_stubs ADD COLUMN held_note TEXT NOT NULL DEFAULT '';
ALTER TABLE pay_stubs ADD COLUMN held_until TEXT CHECK (held_until IS NULL OR date(held_until) = held_until);
ALTER TABLE pay_stubs ADD COLUMN held_returned_cents INTEGER NOT NULL DEFAULT 0 CHECK (held_returned_cents >= 0);

-- Held pay given back outside a pay run.
CREATE TABLE held_pay_payments (
    id INTEGER PRIMARY KEY,
    employee_id INTEGER NOT NULL REFERENCES employees (id),
    paid_date TEXT NOT NULL CHECK (date(paid_date) = paid_date),
    amount_cents INTEGER NOT NULL CHECK (amount_cents > 0),
    memo TEXT NOT NULL DEFAULT '',
    journal_entry_id INTEGER NOT NULL REFERENCES journal_entries (id),
    voided_at TEXT,
    reversal_entry_id INTEGER REFERENCES journal_entries (id)
);
CREATE INDEX held_pay_payments_employee ON held_pay_payments (employee_id);
