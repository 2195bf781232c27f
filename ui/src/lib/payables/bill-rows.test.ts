import { expect, test } from 'vitest';
import { newRow, rowAmount, rowsFromLines, toLines, totals, type BillRow } from './bill-rows';

const codes = [{ id: 1, code: 'HST-15', name: 'HST', rateBp: 1500, isDefault: true }];
const row = (typed: Partial<BillRow>) => ({ ...newRow({ accountId: null, taxCodeId: 1 }), ...typed });

test.each([
  ['', '85', 8500],
  ['0.5', '0.01', 1],
  ['0.49', '0.01', 0],
  ['1.5', '-19.99', -2999],
  ['a few', '85', null],
])('a quantity of "%s" at %s comes to %s cents, whatever amount was typed', (quantity, rate, cents) => {
  expect(rowAmount(row({ quantity, rate, amount: '1.00' }))).toBe(cents);
});

test('tax is worked out line by line unless it is typed', () => {
  const rows = [row({ amount: '10.05' }), row({ amount: '10.05' }), row({ amount: '-10.05', typedTax: '-1.50' })];
  expect(totals(rows, codes)).toEqual({ subtotal: 1005, tax: 152 });
  expect(toLines(rows).map((line) => line.taxCents)).toEqual([null, null, -150]);
});

test('empty lines are left out, and still counted in a message', () => {
  expect(toLines([row({})])).toEqual([]);
  expect(() => toLines([row({}), row({ amount: '1', typedTax: '?' })])).toThrow('Line 2: enter amounts like 1234.56.');
  expect(() => toLines([row({ itemId: 1, quantity: '2 boxes' })])).toThrow('Line 1: enter the quantity as a number');
});

test('stored tax counts as typed only where it differs from the calculated tax', () => {
  const names = { accountNumber: null, accountName: null, taxCode: null, itemName: null, description: '' };
  const line = {
    ...names,
    accountId: 5,
    amountCents: 2999,
    taxCodeId: 1,
    itemId: 2,
    quantity: 150,
    unitPriceCents: null,
  };
  const lines = [450, 449].map((taxCents) => ({ ...line, taxCents }));
  expect(rowsFromLines(lines, codes, { tax: true, items: true }).map(({ typedTax }) => typedTax)).toEqual([
    null,
    '4.49',
  ]);
  expect(toLines(rowsFromLines(lines, [], { tax: false, items: false }))[1]).toMatchObject({
    taxCodeId: null,
    taxCents: null,
    itemId: null,
    quantity: null,
  });
});
