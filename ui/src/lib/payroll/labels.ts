/** How payroll's codes are worded, in the order they are offered. */
import type { Employee, PayFrequency } from '$lib/api/generated/payroll';
import { formatMoney } from '$lib/money';

type Labels = Record<string, string>;

export const frequencyLabels: Labels & Record<PayFrequency, string> = {
  weekly: 'Weekly',
  biweekly: 'Every two weeks',
  semimonthly: 'Twice a month',
  monthly: 'Monthly',
};

export const vacationModeLabels: Labels = {
  each_pay: 'Add vacation pay to every cheque',
  accrue: 'Save it up and pay it out when they take vacation',
  time_off: 'Paid time off at regular salary (no vacation pay)',
};

export const vacationMinimums: Labels = {
  NS: '4%, or 6% once 7 years are completed (from the 8th year)',
  NB: '4%, or 6% once 8 years are completed',
  PE: '4%, or 6% once 5 years are completed (8 years before June 30, 2026)',
  NL: '4%, or 6% once 15 years are completed',
};

export const earningsLabels: Labels = {
  regular: 'Regular hours',
  salary: 'Salary',
  overtime: 'Overtime',
  holiday: 'Holiday pay',
  bonus: 'Bonus',
  other: 'Other earnings',
  vacation_payout: 'Vacation pay payout',
};

export const dentalLabels: Labels = {
  1: 'Not eligible for any dental coverage',
  2: 'Employee only',
  3: 'Employee, spouse and dependent children',
  4: 'Employee and spouse',
  5: 'Employee and dependent children',
};

export const roeReasonLabels: Labels = {
  A: 'Shortage of work (layoff)',
  B: 'Strike or lockout',
  D: 'Illness or injury',
  E: 'Quit',
  F: 'Maternity',
  G: 'Retirement',
  H: 'Work-Sharing',
  J: 'Apprentice training',
  M: 'Dismissal or suspension',
  N: 'Leave of absence',
  P: 'Parental',
  Z: 'Compassionate care / family caregiver',
  K: 'Other',
};

/** What an ROE says when it has no date of recall. */
export const recallLabels: Labels = { not_returning: 'Not returning', unknown: 'Unknown' };

export function fullName({ firstName, lastName }: Employee): string {
  return `${firstName} ${lastName}`;
}

export function payRateText({ payRateCents, payType }: Pick<Employee, 'payRateCents' | 'payType'>): string {
  return formatMoney(payRateCents) + (payType === 'hourly' ? '/hr' : '/yr');
}

/** " for Christmas", to follow an amount that is held. */
export function heldFor(note: string): string {
  return note && ` for ${note}`;
}

/** The parts that are there, on one line. */
export function joinParts(parts: (string | null | false)[], separator = ', '): string {
  return parts.filter(Boolean).join(separator);
}
