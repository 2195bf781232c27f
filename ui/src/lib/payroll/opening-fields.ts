/** One employee's payroll opening as its form holds it, and back. */
import type { OpeningYtd, PayrollOpeningRow } from '$lib/api/generated/payroll';
import { moneyFieldText, requireMoney } from '$lib/money';
import { entriesOf } from '$lib/text';

export const openingAmounts = entriesOf({
  grossCents: 'Gross pay',
  cppCents: 'CPP',
  cpp2Cents: 'CPP2',
  eiCents: 'EI',
  federalTaxCents: 'Federal tax',
  provincialTaxCents: 'Provincial tax',
  vacationOwedCents: 'Vacation pay owed',
});

type AmountKey = (typeof openingAmounts)[number][0];
export type OpeningFields = Record<AmountKey | 'throughDate', string>;

function eachAmount<Value>(value: (key: AmountKey, label: string) => Value): Record<AmountKey, Value> {
  return Object.fromEntries(openingAmounts.map(([key, label]) => [key, value(key, label)])) as Record<AmountKey, Value>;
}

export function openingFields({ opening, vacationOwedCents }: PayrollOpeningRow): OpeningFields {
  const stored = { ...opening, vacationOwedCents };
  return { throughDate: opening?.throughDate ?? '', ...eachAmount((key) => moneyFieldText(stored[key] ?? 0)) };
}

export function toOpening(
  fields: OpeningFields,
  employeeId: number,
  year: number,
): [OpeningYtd, vacationOwedCents: number] {
  const { vacationOwedCents, ...pay } = eachAmount((key, label) =>
    requireMoney(fields[key], `Enter ${label} like 1234.56, or leave it blank.`),
  );
  if (!fields.throughDate && Object.values(pay).some(Boolean)) {
    throw new Error('Enter the last pay date these amounts cover.');
  }
  return [{ employeeId, year, throughDate: fields.throughDate || `${year}-01-01`, ...pay }, vacationOwedCents];
}

export function openingNet(pay: OpeningYtd): number {
  return pay.grossCents - pay.cppCents - pay.cpp2Cents - pay.eiCents - pay.federalTaxCents - pay.provincialTaxCents;
}
