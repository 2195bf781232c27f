import type { CompanySummary } from '$lib/api/generated/companies';
import { expect, test } from 'vitest';
import { chosenModules, initialAnswers, problemWith, type Answers, type Step } from './answers';
import { nextSteps } from './wording';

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

test("a registrant without invoices or bills is shown how an entry keeps its tax, at the province's own rate", () => {
  const codes = [
    { id: 1, code: 'HST-NS', name: 'HST Nova Scotia', rateBp: 1400, isDefault: true },
    { id: 2, code: 'GST', name: 'GST only', rateBp: 500, isDefault: false },
  ];
  const steps = (answers: Partial<Answers>) =>
    nextSteps({ ...blank, gst: 'yes', invoices: false, bills: false, ...answers }, codes).slice(0, 2);
  expect(steps({ province: 'NS' })).toEqual([
    "Record each day's sales as a journal entry, with the tax on a line of its own: for $1,140.00 taken with HST at 14%, debit the bank $1,140.00, credit Sales $1,000.00 and credit HST/GST Collected $140.00.",
    'Record what you buy as journal entries, with the tax on a line of its own: for a receipt of $57.00 with HST at 14%, debit the expense $50.00 and HST/GST Paid $7.00, and credit the bank $57.00.',
  ]);
  expect(steps({ province: 'AB' })[0]).toContain('for $1,050.00 taken with GST at 5%');
  expect(nextSteps({ ...blank, gst: 'no', invoices: false, bills: false, province: 'NS' }, codes)).not.toContainEqual(
    expect.stringMatching(/HST\/GST Collected/),
  );
});
