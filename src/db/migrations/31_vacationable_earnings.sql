-- Whether an earnings line earns vacation pay is now set line by line, starting from the rule of its kind.

ALTER TABLE pay_stub_lines ADD COLUMN vacationable INTEGER NOT NULL DEFAULT 1 CHECK (vacationable IN (0, 1));
UPDATE pay_stub_lines SET vacationable = 0 WHERE kind IN ('bonus', 'vacation', 'vacation_payout');

-- An amount to hold back from every pay, copied onto each new run.
ALTER TABLE employees ADD COLUMN held_cents INTEGER NOT NULL DEFAULT 0 CHECK (held_cents >= 0);
ALTER TABLE employees ADD COLUMN held_note TEXT NOT NULL DEFAULT '';
