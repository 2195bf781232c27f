import { expect, test } from 'vitest';
import { blankOpeningRow, toOpeningEntries } from './opening-rows';
import { payables, receivables } from './sides';

test.each([
  ['vendor', null, '250.00', 'Row 2: choose the vendor.'],
  ['vendor', 7, '', 'Row 2: enter the amount owed, like 1234.56.'],
  ['vendor', 7, '12.345', 'Row 2: enter the amount owed, like 1234.56.'],
  ['customer', 7, '0.00', 'Row 2: enter the amount they owe, like 1234.56.'],
  ['customer', null, 'x', 'Row 2: choose the customer and enter the amount they owe, like 1234.56.'],
])("a %s's opening row with contact %s and amount %j says only what is missing", (contact, contactId, amount, said) => {
  const side = contact === 'vendor' ? payables : receivables;
  const rows = [
    { ...blankOpeningRow('2026-01-01'), contactId: 3, amount: '10.00' },
    { ...blankOpeningRow('2026-01-01'), contactId, amount },
  ];
  expect(() => toOpeningEntries(side, rows)).toThrow(said);
});
