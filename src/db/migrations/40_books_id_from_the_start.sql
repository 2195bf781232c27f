-- Books are given their id when they are made. Those from before had it only once first needed, so a backup made
-- before then came back without it, and the accountant's changes to these books were refused as another company's.
UPDATE company_info SET books_id = lower(hex(randomblob(16))) WHERE books_id IS NULL;
