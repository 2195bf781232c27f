-- The CRA changes how often a business files from the start of a fiscal year, so a change of frequency holds from the
-- year it is made for: the years before keep the periods, due dates and instalments of the frequency they had. Each
-- row is the frequency from its fiscal year on; the years before every row keep `company_info.gst_hst_frequency`.
CREATE TABLE gst_hst_frequency_changes (
    year_start TEXT PRIMARY KEY CHECK (date(year_start) = year_start),
    frequency TEXT NOT NULL CHECK (frequency IN ('monthly', 'quarterly', 'annual'))
);
