import type { PayRunSummary } from '$lib/api/generated/payroll';
import { expect, test } from 'vitest';
import { nextRun, periodEnd } from './schedule';

test.each([
  ['weekly', '2026-12-28', '2027-01-03'],
  ['semimonthly', '2026-02-15', '2026-02-15'],
  ['semimonthly', '2026-02-16', '2026-02-28'],
  ['monthly', '2026-02-01', '2026-02-28'],
  ['monthly', '2026-12-16', '2027-01-15'],
  ['monthly', '2026-01-31', '2026-02-28'],
])('a %s period from %s ends on %s', (frequency, start, end) => {
  expect(periodEnd(frequency, start)).toBe(end);
});

test('a new run follows the latest of its own schedule, or starts today', () => {
  const runs = [{ payFrequency: 'biweekly', periodEnd: '2026-01-18', payDate: '2026-01-20' } as PayRunSummary];
  expect(Object.values(nextRun(runs, 'biweekly'))).toEqual(['biweekly', '2026-01-19', '2026-02-01', '2026-02-03']);
  expect(Object.values(nextRun(runs, 'weekly', '2026-06-15'))).toEqual([
    'weekly',
    '2026-06-15',
    '2026-06-21',
    '2026-06-26',
  ]);
});
