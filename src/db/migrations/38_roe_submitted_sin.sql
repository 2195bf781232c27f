-- The employee's SIN as an ROE was submitted with it, block 8. Correcting it afterwards calls for an amended ROE, as a
-- change to the ROE's other blocks does. Those submitted before this was kept take the SIN as it stands.
ALTER TABLE roe_submissions ADD COLUMN sin TEXT;
UPDATE roe_submissions SET sin = (
    SELECT e.sin FROM roes r JOIN employees e ON e.id = r.employee_id WHERE r.id = roe_submissions.roe_id);
