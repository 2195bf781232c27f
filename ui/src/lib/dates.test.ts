import { expect, test } from 'vitest';
import { addDays, daysBetween, fiscalYearRange, monthRange, parseTypedDate } from './dates';

test('a fiscal year turns on the first of its month', () => {
  expect(fiscalYearRange(4, '2026-03-15')).toEqual({ from: '2025-04-01', to: '2026-03-31' });
  expect(fiscalYearRange(4, '2026-04-01')).toEqual({ from: '2026-04-01', to: '2027-03-31' });
  expect(fiscalYearRange(3, '2024-03-01', -1)).toEqual({ from: '2023-03-01', to: '2024-02-29' });
});

test('days carry over months and years', () => {
  expect(addDays('2025-12-31', 60)).toBe('2026-03-01');
  expect(daysBetween('2026-03-01', '2026-04-01')).toBe(31);
  expect(monthRange(2024, 1).to).toBe('2024-02-29');
});

test.each([
  [' 2026/3/5', '2026-03-05'],
  ['20260305', '2026-03-05'],
  ['0026-03-05', '0026-03-05'],
  ['2026-02-30', null],
  ['03/05/2026', null],
])('%j typed is %s', (text, date) => expect(parseTypedDate(text)).toBe(date));
