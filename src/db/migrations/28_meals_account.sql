-- Only for books that have no entries yet: a chart in use stays as its owner set it up.

INSERT INTO accounts (number, name, type, gifi_code)
SELECT '6270', 'Meals & Entertainment', 'expense', '8523'
WHERE NOT EXISTS (SELECT 1 FROM accounts WHERE number = '6270') AND NOT EXISTS (SELECT 1 FROM journal_entries);
