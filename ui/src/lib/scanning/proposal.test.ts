import type { ScanLine } from '$lib/api/generated/scanning';
import { expect, test } from 'vitest';
import { additions, rowFromLine, toLines, totals, type ScanRow } from './proposal';

const codes = [{ id: 4, code: 'HST-ON', name: 'HST', rateBp: 1300, isDefault: true }];
const read: ScanLine = {
  description: 'Boots',
  accountId: 9,
  amountCents: 10000,
  taxCodeId: 4,
  taxCents: 1302,
  quantity: 250,
  isInventory: false,
  existingItemId: null,
  existingItemName: null,
  itemMatchedBy: null,
  newItem: null,
};
const row = (changes: Partial<ScanRow> = {}) => ({ ...rowFromLine(read), ...changes });

test("the invoice's own tax holds until the amount is changed", () => {
  expect(totals([row()], codes)).toEqual({ subtotal: 10000, tax: 1302 });
  expect(totals([row({ amount: '110' }), row({ amount: 'x' })], codes)).toEqual({ subtotal: 11000, tax: 1430 });
  expect(toLines([row(), row({ amount: '1,234.5', quantity: ' ' })])).toMatchObject([
    { amountCents: 10000, taxCents: 1302, quantity: 250 },
    { amountCents: 123450, taxCents: null, quantity: null },
  ]);
});

test.each<[Partial<ScanRow>, string]>([
  [{ amount: '12.345' }, 'Line 2: enter amounts and quantities as numbers.'],
  [{ quantity: 'two' }, 'Line 2: enter amounts and quantities as numbers.'],
  [{ item: 'new', newItemName: ' ' }, 'Line 2: give the new item a name.'],
])('%o is refused', (changes, sentence) => {
  expect(() => toLines([row(), row(changes)])).toThrow(sentence);
});

test('the closing note counts what will be added', () => {
  const added = row({ item: 'new' });
  expect(additions({ vendor: 1, rows: [row()] })).toBe('');
  expect(additions({ vendor: 1, rows: [added, added] })).toBe('2 new items will be added to inventory.');
  expect(additions({ vendor: 'new', rows: [row()] })).toBe('The new vendor will be added.');
});
