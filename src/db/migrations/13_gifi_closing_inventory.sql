-- The year-end inventory adjustment stands for closing inventory.

UPDATE accounts SET gifi_code = '8500'
WHERE number = '5100' AND name = 'Inventory Adjustment (Year-End Count)' AND gifi_code IS NULL;
