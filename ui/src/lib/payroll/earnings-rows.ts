/** A stub's earnings lines as they are typed, and back. */
import type { PayStubDetail, StubLine } from '$lib/api/generated/payroll';
import { formatHundredths, lineAmount, moneyFieldText, parseMoney, plainMoney, requireMoney } from '$lib/money';
import { earningsLabels } from './labels';

export interface EarningsRow {
  kind: string;
  description: string;
  hours: string;
  rate: string;
  amount: string;
  vacationable: boolean;
}

type Pay = Pick<PayStubDetail, 'payType' | 'payRateCents'>;

export const isPaidByTheHour = (kind: string) => ['regular', 'overtime', 'holiday'].includes(kind);
/** A salary's hours don't change the pay, but a Record of Employment reports them. */
export const hasHours = (kind: string) => isPaidByTheHour(kind) || kind === 'salary';
const earnsVacationPay = (kind: string) => !['bonus', 'vacation_payout'].includes(kind);

/** Without the vacation line, which the back end works out. */
export function rowsFromLines(lines: StubLine[]): EarningsRow[] {
  return lines
    .filter(({ kind }) => kind !== 'vacation')
    .map((line) => ({
      kind: line.kind,
      description: line.description,
      hours: line.hours === null ? '' : formatHundredths(line.hours),
      rate: moneyFieldText(line.rateCents),
      amount: moneyFieldText(line.amountCents),
      vacationable: line.vacationable ?? earnsVacationPay(line.kind),
    }));
}

export function chooseKind(row: EarningsRow, kind: string, { payType, payRateCents }: Pay): void {
  Object.assign(row, { kind, description: earningsLabels[kind], vacationable: earnsVacationPay(kind) });
  if (!isPaidByTheHour(kind)) return;
  const rateCents = kind === 'overtime' ? lineAmount(150, payRateCents) : payRateCents;
  row.rate = payType === 'hourly' ? plainMoney(rateCents) : '';
}

export function extraRow(pay: Pay): EarningsRow {
  const row = { kind: '', description: '', hours: '', rate: '', amount: '', vacationable: false };
  chooseKind(row, pay.payType === 'hourly' ? 'overtime' : 'bonus', pay);
  return row;
}

/** Whether a box of the row holds what isn't a number. The box says so itself, and the row isn't saved meanwhile. */
export function hasWrongNumber({ kind, hours, rate, amount }: EarningsRow): boolean {
  const wrong = (text: string) => parseMoney(text) === null;
  return (hasHours(kind) && wrong(hours)) || (isPaidByTheHour(kind) ? wrong(rate) : wrong(amount));
}

export function toLines(rows: EarningsRow[], employeeName: string): StubLine[] {
  return rows.map(({ kind, description, hours, rate, amount, vacationable }, index) => {
    const read = (text: string) =>
      requireMoney(text, `${employeeName}, line ${index + 1}: enter hours, rates and amounts as numbers.`);
    const figures = isPaidByTheHour(kind)
      ? { hours: read(hours), rateCents: read(rate), amountCents: 0 }
      : { hours: hasHours(kind) && hours.trim() ? read(hours) : null, rateCents: null, amountCents: read(amount) };
    return { kind, description, vacationable, ...figures };
  });
}
