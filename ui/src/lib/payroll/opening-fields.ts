/** One employee's payroll opening as its form holds it, and back. */
import type { OpeningYtd, PayrollOpeningRow } from '$lib/api/generated/payroll';
import { moneyFieldText, parseMoney, plainMoney, requireMoney, scale } from '$lib/money';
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

/** Left blank, they are worked out from the months the opening covers, so blank and zero differ. */
export const openingEarnings = entriesOf({
  pensionableCents: 'Pensionable (CPP)',
  insurableCents: 'Insurable (EI)',
});

type AmountKey = (typeof openingAmounts)[number][0];
type EarningsKey = (typeof openingEarnings)[number][0];
export type OpeningFields = Record<AmountKey | EarningsKey | 'throughDate', string>;

function eachAmount<Value>(value: (key: AmountKey, label: string) => Value): Record<AmountKey, Value> {
  return Object.fromEntries(openingAmounts.map(([key, label]) => [key, value(key, label)])) as Record<AmountKey, Value>;
}

export function openingFields({ opening, vacationOwedCents }: PayrollOpeningRow): OpeningFields {
  const stored = { ...opening, vacationOwedCents };
  const earnings = (cents: number | null | undefined) => (cents == null ? '' : plainMoney(cents));
  return {
    throughDate: opening?.throughDate ?? '',
    ...eachAmount((key) => moneyFieldText(stored[key] ?? 0)),
    pensionableCents: earnings(opening?.pensionableCents),
    insurableCents: earnings(opening?.insurableCents),
  };
}

export function toOpening(
  fields: OpeningFields,
  employeeId: number,
  year: number,
): [OpeningYtd, vacationOwedCents: number] {
  const { vacationOwedCents, ...pay } = eachAmount((key, label) =>
    requireMoney(fields[key], `Enter ${label} like 1234.56, or leave it blank.`),
  );
  const [pensionableCents, insurableCents] = openingEarnings.map(([key, label]) =>
    fields[key].trim() ? requireMoney(fields[key], `Enter ${label} like 1234.56, or leave it blank.`) : null,
  );
  if (!fields.throughDate && Object.values(pay).some(Boolean)) {
    throw new Error('Enter the last pay date these amounts cover.');
  }
  return [
    {
      employeeId,
      year,
      throughDate: fields.throughDate || `${year}-01-01`,
      ...pay,
      pensionableCents: pensionableCents ?? null,
      insurableCents: insurableCents ?? null,
    },
    vacationOwedCents,
  ];
}

export function openingNet(pay: OpeningYtd): number {
  return pay.grossCents - pay.cppCents - pay.cpp2Cents - pay.eiCents - pay.federalTaxCents - pay.provincialTaxCents;
}

/**
 * What earnings left blank are counted as: the share of the gross paid in the months, January through that of the last
 * pay, in which CPP was due, and all of it for EI, unless the employee is exempt and nothing was taken. Null until the
 * gross and the date read.
 */
export function workedOutEarnings(fields: OpeningFields, row: PayrollOpeningRow): Record<EarningsKey, number | null> {
  const [gross, cpp, ei] = [fields.grossCents, fields.cppCents, fields.eiCents].map(parseMoney);
  const month = Number(/^\d{4}-(\d{2})-\d{2}$/.exec(fields.throughDate)?.[1] ?? 0);
  if (gross === null || gross < 0 || month === 0) return { pensionableCents: null, insurableCents: null };
  const due = row.cppDueMonths.filter((dueMonth) => dueMonth <= month).length;
  const byMonths = scale(gross, due, BigInt(month));
  return {
    pensionableCents: row.cppExempt && cpp === 0 ? 0 : byMonths,
    insurableCents: row.eiExempt && ei === 0 ? 0 : gross,
  };
}
