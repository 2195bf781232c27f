-- The parts of an opening's gross on which CPP and EI were due, as the earlier payroll's records show them. NULL, as
-- on every opening from before, has them worked out from the months it covers: pay made before the month after the
-- 18th birthday, or after the month of the 70th, is not pensionable, nor pay while exempt.
ALTER TABLE payroll_openings ADD COLUMN pensionable_cents INTEGER CHECK (pensionable_cents >= 0);
ALTER TABLE payroll_openings ADD COLUMN insurable_cents INTEGER CHECK (insurable_cents >= 0);

-- What an ROE said of itself when it was submitted: blocks 10, 11, 12, 14 and 16. Changing any of them afterwards
-- calls for an amended ROE as a change to its pay does. Those submitted before this was kept take the ROE as it
-- stands, the best account there is of what was sent.
ALTER TABLE roe_submissions ADD COLUMN reason_code TEXT;
ALTER TABLE roe_submissions ADD COLUMN first_day_worked TEXT;
ALTER TABLE roe_submissions ADD COLUMN last_day_paid TEXT;
ALTER TABLE roe_submissions ADD COLUMN final_period_end TEXT;
ALTER TABLE roe_submissions ADD COLUMN expected_recall TEXT;
UPDATE roe_submissions SET (reason_code, first_day_worked, last_day_paid, final_period_end, expected_recall) = (
    SELECT r.reason_code, r.first_day_worked, r.last_day_paid, r.final_period_end, r.expected_recall
    FROM roes r WHERE r.id = roe_submissions.roe_id);

-- A stub that accrued vacation pay was worked out in that mode, and one with a vacation line in the mode that adds it
-- to every cheque, whatever the employee's mode was when what a stub keeps was first filled in.
UPDATE pay_stubs SET vacation_pay_mode = 'accrue' WHERE vacation_accrued_cents > 0;
UPDATE pay_stubs SET vacation_pay_mode = 'each_pay'
WHERE EXISTS (SELECT 1 FROM pay_stub_lines l WHERE l.pay_stub_id = pay_stubs.id AND l.kind = 'vacation');
