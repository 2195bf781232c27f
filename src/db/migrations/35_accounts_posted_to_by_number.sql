-- Invoices, customer payments and opening receivables post to Accounts Receivable by its number, the owner's account
-- to 2500, and the imports to the owner's capital and drawings, as bills post to Accounts Payable. Made inactive, each
-- would have every such posting refused, so each is the program's own, like the other accounts it posts to by number,
-- and stays active.
UPDATE accounts SET is_system = 1, is_active = 1
WHERE number IN ('1010', '1100', '1200', '2000', '2100', '2110', '2120', '2200', '2210', '2220', '2230', '2240',
                 '2500', '3000', '3100', '3200', '3900', '5100', '6000', '6010', '6020');
