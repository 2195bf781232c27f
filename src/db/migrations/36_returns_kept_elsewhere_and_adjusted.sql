-- A period that ended before the books were kept here was the other program's to file: recording it as filed there
-- moves its tax as filing does, and leaves nothing to pay here.
ALTER TABLE gst_hst_returns ADD COLUMN filed_elsewhere INTEGER NOT NULL DEFAULT 0 CHECK (filed_elsewhere IN (0, 1));

-- A payment or refund of what the other program's books left owing to the CRA, which belongs to no return here and is
-- no instalment.
ALTER TABLE gst_hst_payments ADD COLUMN brought_in INTEGER NOT NULL DEFAULT 0 CHECK (brought_in IN (0, 1));

-- What entries dated in a period after its return was filed changed, once recorded as an adjustment of that return:
-- the difference is moved into GST/HST Payable by an entry of the return's own, and the CRA is asked to adjust the
-- return it holds.
ALTER TABLE gst_hst_returns ADD COLUMN adjusted_sales_cents INTEGER NOT NULL DEFAULT 0;
ALTER TABLE gst_hst_returns ADD COLUMN adjusted_collected_cents INTEGER NOT NULL DEFAULT 0;
ALTER TABLE gst_hst_returns ADD COLUMN adjusted_itc_cents INTEGER NOT NULL DEFAULT 0;
ALTER TABLE gst_hst_returns ADD COLUMN adjusted_date TEXT CHECK (adjusted_date IS NULL OR date(adjusted_date) = adjusted_date);

-- The first day of the fiscal year an instalment goes toward. Each one paid before took the year that holds the month
-- before it was paid, as an instalment falls due in the month after each quarter, but none a year before the books.
ALTER TABLE gst_hst_payments ADD COLUMN year_start TEXT CHECK (year_start IS NULL OR date(year_start) = year_start);
UPDATE gst_hst_payments SET year_start = (
    SELECT max(date(paid, '-' || ((CAST(strftime('%m', paid) AS INTEGER) - month + 12) % 12) || ' months'),
               COALESCE(date(first, '-' || ((CAST(strftime('%m', first) AS INTEGER) - month + 12) % 12) || ' months'),
                        ''))
    FROM (SELECT date(gst_hst_payments.date, 'start of month', '-1 month') AS paid,
                 date((SELECT min(date) FROM journal_entries), 'start of month') AS first,
                 (SELECT fiscal_year_start_month FROM company_info WHERE id = 1) AS month))
WHERE return_id IS NULL AND NOT brought_in;
