import type { GstHstPayment } from '$lib/api/generated/gst_hst';
import { expect, test } from 'vitest';
import { belongsToYear, instalmentsPaid } from './returns';

const year = { from: '2025-01-01', to: '2025-12-31' };
const paid = (date: string, yearStart: string | null, voided = false): GstHstPayment => ({
  id: 1,
  date,
  accountName: 'Chequing',
  amountCents: 75000,
  returnId: yearStart === null ? 1 : null,
  periodEnd: null,
  reference: '',
  voided,
  broughtIn: false,
  yearStart,
});

test.each([
  ['an instalment paid early in the year it goes toward', paid('2025-01-20', '2025-01-01'), true],
  ['an instalment paid after the year it goes toward', paid('2026-01-16', '2025-01-01'), true],
  ['an instalment toward the next year, paid in this one', paid('2025-12-31', '2026-01-01'), false],
  ["a payment of last year's return, paid this year", paid('2025-03-01', null), true],
  ["a payment of this year's return, paid as it settles", paid('2026-03-31', null), true],
  ['a payment long after', paid('2026-06-01', null), false],
])('%s is listed under its year: %s', (_, payment, listed) => {
  expect(belongsToYear(payment, year, '2026-04-30')).toBe(listed);
});

test('line 110 adds the live instalments toward the year alone', () => {
  const payments = [
    paid('2025-01-20', '2025-01-01'),
    paid('2026-01-16', '2025-01-01'),
    paid('2025-04-30', '2025-01-01', true),
    paid('2025-12-31', '2026-01-01'),
    paid('2025-03-01', null),
  ];
  expect(instalmentsPaid(payments, '2025-01-01')).toBe(150000);
});
