-- A bill line can be a quantity times a rate. NULL means that the amount was entered as a total.

ALTER TABLE bill_lines ADD COLUMN unit_price_cents INTEGER;
