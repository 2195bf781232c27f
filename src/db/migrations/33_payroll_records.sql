-- What each stub was worked out from. A posted stub keeps it, so that its reprint, the T4 slips, the ROEs and the
-- deductions of later pays read how things stood on that pay, whatever has changed on the employee since.

ALTER TABLE pay_stubs ADD COLUMN province TEXT NOT NULL DEFAULT 'NS';
ALTER TABLE pay_stubs ADD COLUMN pay_type TEXT NOT NULL DEFAULT 'hourly' CHECK (pay_type IN ('hourly', 'salary'));
ALTER TABLE pay_stubs ADD COLUMN pay_rate_cents INTEGER NOT NULL DEFAULT 0 CHECK (pay_rate_cents >= 0);
ALTER TABLE pay_stubs ADD COLUMN vacation_pay_mode TEXT NOT NULL DEFAULT 'each_pay'
    CHECK (vacation_pay_mode IN ('each_pay', 'accrue', 'time_off'));
-- NULL on a stub from before, with neither a vacation line nor a rate of the employee's own to tell it.
ALTER TABLE pay_stubs ADD COLUMN vacation_rate_bp INTEGER
    CHECK (vacation_rate_bp IS NULL OR vacation_rate_bp BETWEEN 0 AND 10000);
-- The parts of gross on which CPP and EI were due.
ALTER TABLE pay_stubs ADD COLUMN pensionable_cents INTEGER NOT NULL DEFAULT 0 CHECK (pensionable_cents >= 0);
ALTER TABLE pay_stubs ADD COLUMN insurable_cents INTEGER NOT NULL DEFAULT 0 CHECK (insurable_cents >= 0);

-- Stubs from before get what can be known of them. The employee as they stand now is the best account of the rest.
UPDATE pay_stubs SET (province, pay_type, pay_rate_cents, vacation_pay_mode, vacation_rate_bp) = (
    SELECT e.province, e.pay_type, e.pay_rate_cents, e.vacation_pay_mode,
           -- A vacation line names the rate it was worked out at, such as "Vacation pay (4.5%)".
           coalesce((SELECT CAST(round(CAST(substr(l.description, instr(l.description, '(') + 1) AS REAL) * 100)
                                 AS INTEGER)
                     FROM pay_stub_lines l WHERE l.pay_stub_id = pay_stubs.id AND l.kind = 'vacation'),
                    e.vacation_rate_bp)
    FROM employees e WHERE e.id = pay_stubs.employee_id);

-- CPP or EI taken shows that it was due. Where none was, the exemption and the birth date as they stand decide: CPP is
-- due from the month after the 18th birthday through the month of the 70th.
UPDATE pay_stubs SET
    insurable_cents = CASE WHEN gross_cents > 0 AND (ei_cents > 0 OR NOT (
        SELECT e.ei_exempt FROM employees e WHERE e.id = pay_stubs.employee_id)) THEN gross_cents ELSE 0 END,
    pensionable_cents = CASE WHEN gross_cents > 0 AND (cpp_cents > 0 OR (
        SELECT NOT e.cpp_exempt AND (e.birth_date IS NULL OR (
            SELECT b + 216 < m AND m <= b + 840
            FROM (SELECT 12 * CAST(substr(e.birth_date, 1, 4) AS INTEGER) + CAST(substr(e.birth_date, 6, 2) AS INTEGER)
                             AS b,
                         12 * CAST(substr(r.pay_date, 1, 4) AS INTEGER) + CAST(substr(r.pay_date, 6, 2) AS INTEGER)
                             AS m
                  FROM pay_runs r WHERE r.id = pay_stubs.pay_run_id)))
        FROM employees e WHERE e.id = pay_stubs.employee_id)) THEN gross_cents ELSE 0 END;

-- What an ROE said when it was submitted, kept when its serial number is saved. Pay posted or voided in its periods
-- afterwards then shows as an amended ROE to submit. An ROE submitted before this was kept has no row.
CREATE TABLE roe_submissions (
    roe_id INTEGER PRIMARY KEY REFERENCES roes (id) ON DELETE CASCADE,
    total_hours INTEGER NOT NULL,
    hours_periods INTEGER NOT NULL,
    total_earnings_cents INTEGER NOT NULL,
    earnings_periods INTEGER NOT NULL,
    vacation_pay_cents INTEGER NOT NULL
);

CREATE TABLE roe_submitted_periods (
    roe_id INTEGER NOT NULL REFERENCES roe_submissions (roe_id) ON DELETE CASCADE,
    number INTEGER NOT NULL CHECK (number >= 1),
    period_end TEXT NOT NULL CHECK (date(period_end) = period_end),
    hours INTEGER NOT NULL,
    earnings_cents INTEGER NOT NULL,
    PRIMARY KEY (roe_id, number)
);
