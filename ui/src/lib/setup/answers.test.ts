import type { CompanySummary } from '$lib/api/generated/companies';
import { expect, test } from 'vitest';
import { chosenModules, initialAnswers, problemWith, type Answers, type Step } from './answers';

const blank = initialAnswers({ province: null, setupDone: false } as CompanySummary);

test.each<[Step, Partial<Answers>, string | null, RegExp]>([
  ['bills', {}, null, /^Choose an answer/],
  ['address', { address: { ...blank.address, postalCode: 'b3h 1a1' } }, null, /^$/],
  ['address', { address: { ...blank.address, email: 'me@home' } }, null, /email address/],
  ['gstDetails', { gstHstNumber: '123456789rt0001' }, null, /^$/],
  ['gstDetails', { gstHstNumber: '12345678RT0001' }, null, /should look like 123456789 RT 0001/],
  ['gstDetails', { gstHstNumber: '123456789RT0001' }, '987654321', /your business number, 987654321/],
  [
    'payrollDetails',
    { gst: 'yes', gstHstNumber: '123456789RT0001', payrollNumber: '987654321RP0001' },
    null,
    /same 9 digits as your GST/,
  ],
  ['payrollDetails', { gst: 'no', gstHstNumber: '123456789RT0001', payrollNumber: '987654321RP0001' }, null, /^$/],
])('%s with %j', (step, answers, businessNumber, problem) => {
  expect(problemWith(step, { ...blank, ...answers }, businessNumber)).toMatch(problem);
});

test('answers that depend on bills count for nothing without them', () => {
  expect(chosenModules({ ...blank, bills: false, inventory: true, payroll: true, gst: 'yes' }, [])).toEqual([
    'sales_tax',
    'payroll',
  ]);
});

test('held pay, which no question asks about, stays as it was while payroll stays on', () => {
  const held = ['payroll', 'held_pay'] as const;
  expect(chosenModules({ ...blank, payroll: true }, held)).toEqual(['payroll', 'held_pay']);
  expect(chosenModules({ ...blank, payroll: false }, held)).toEqual([]);
  expect(chosenModules({ ...blank, payroll: true }, ['payroll'])).toEqual(['payroll']);
});
