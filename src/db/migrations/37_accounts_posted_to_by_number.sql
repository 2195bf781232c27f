-- Invoices, customer payments and opening receivables post to Accounts Receivable by its number, the owner's account
-- to 2500, and the imports to the owner's capital and drawings, as bills post to Accounts Payable. Books from before
-- could have them made inactive, which had every such posting refused: each is active again, and stays so.
UPDATE accounts SET is_active = 1
WHERE NOT is_active
  AND number IN ('1010', '1100', '1200', '2000', '2100', '2110', '2120', '2200', '2210', '2220', '2230', '2240',
                 '2500', '3000', '3100', '3200', '3900', '5100', '6000', '6010', '6020');
