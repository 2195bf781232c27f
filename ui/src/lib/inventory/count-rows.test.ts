import { expect, test } from 'vitest';
import { defaultCountDate, newRow, rowsFromLines, rowValue, toLines } from './count-rows';

test('a count starts on the year-end for 90 days after it', () => {
  expect(defaultCountDate(1, '2026-03-31')).toBe('2025-12-31');
  expect(defaultCountDate(1, '2026-04-01')).toBe('2026-04-01');
  expect(defaultCountDate(4, '2026-04-01')).toBe('2026-03-31');
});

test('whatever the total counts is sent, and a line that names nothing is refused before the question', () => {
  const uncounted = { ...newRow(), itemId: 1, unitCost: '4.00' };
  const nameless = { ...newRow(), quantity: '1.5', unitCost: '3.33', value: 'hidden by now' };
  expect([uncounted, nameless].map(rowValue)).toEqual([0, 500]);
  expect(() => toLines([newRow(), uncounted, nameless])).toThrow(
    'Line 3: choose an item or describe what was counted.',
  );
  expect(toLines([newRow(), uncounted, { ...nameless, description: 'Shelf of laces' }])).toEqual([
    { itemId: null, description: 'Shelf of laces', quantity: 150, unitCostCents: 333, valueCents: null },
  ]);
  expect(() => toLines([newRow(), { ...uncounted, quantity: '1.234' }])).toThrow('Line 2: enter numbers like 12');
});

test('a draft line with a quantity and a value but no unit cost reopens with its value', () => {
  const line = { itemId: 1, sku: null, itemName: 'Laces', description: 'Laces', quantity: 1200, valueCents: 3000 };
  expect(rowsFromLines([{ ...line, unitCostCents: null }])).toEqual([
    { itemId: 1, description: '', quantity: '12', unitCost: '', value: '30.00' },
  ]);
  expect(rowsFromLines([{ ...line, unitCostCents: 250 }])[0].value).toBe('');
});
