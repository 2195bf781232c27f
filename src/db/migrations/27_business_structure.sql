-- A corporation files a T2; a sole proprietor or partner files a T2125. NULL is treated as a corporation.

ALTER TABLE company_info ADD COLUMN business_structure TEXT
    CHECK (business_structure IN ('corporation', 'sole_proprietorship', 'partnership'));

-- NULL follows the GIFI code; '0000' leaves the account off the form.
ALTER TABLE accounts ADD COLUMN t2125_line TEXT
    CHECK (t2125_line IS NULL OR (length(t2125_line) = 4 AND t2125_line GLOB '[0-9][0-9][0-9][0-9]'));
