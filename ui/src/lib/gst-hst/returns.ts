/** A period's return, as the CRA's form lays it out. */
import type {
  FiledReturn,
  GstHstFigures,
  GstHstPayment,
  GstHstPeriod,
  InstalmentYears,
} from '$lib/api/generated/gst_hst';
import { addDays, type Period } from '$lib/dates';
import { sum } from '$lib/money';

export interface ReturnLine {
  number: string;
  label: string;
  cents: number;
  total?: boolean;
}

export function returnLines(figures: GstHstFigures, instalmentsCents: number): ReturnLine[] {
  const balance = figures.netCents - instalmentsCents;
  return [
    { number: '101', label: 'Sales and other revenue', cents: figures.salesCents },
    { number: '103', label: 'GST/HST collected or collectible', cents: figures.collectedCents },
    { number: '105', label: 'Total GST/HST and adjustments for period', cents: figures.collectedCents, total: true },
    { number: '106', label: 'Input tax credits (ITCs) for the current period', cents: figures.itcCents },
    { number: '108', label: 'Total ITCs and adjustments', cents: figures.itcCents, total: true },
    { number: '109', label: 'Net tax', cents: figures.netCents, total: true },
    { number: '110', label: 'Instalments and other annual filer payments', cents: instalmentsCents },
    {
      number: '113',
      label: balance < 0 ? 'Balance: refund claimed (line 114)' : 'Balance: payment due (line 115)',
      cents: Math.abs(balance),
      total: true,
    },
  ];
}

/** A filed period is shown as it was filed. */
export function shownFigures(period: GstHstPeriod): GstHstFigures {
  return period.filed?.figures ?? period.figures;
}

/** Whether any line of the return differs from the books: a change of sales alone is one too. */
export function changedSinceFiling({ figures, filed }: GstHstPeriod): boolean {
  return (
    filed !== null &&
    (filed.figures.salesCents !== figures.salesCents ||
      filed.figures.collectedCents !== figures.collectedCents ||
      filed.figures.itcCents !== figures.itcCents)
  );
}

/** Whether the tax of the filed return differs from the books, so that an adjustment moves some into 2120. */
export function taxChangedSinceFiling({ figures, filed }: GstHstPeriod): boolean {
  return filed !== null && filed.figures.netCents !== figures.netCents;
}

/** Still to pay; or, below zero, still to receive. */
export function outstandingCents(filed: FiledReturn): number {
  return filed.balanceCents - filed.paidCents;
}

/** The days searched for what belongs to a fiscal year: an instalment may be paid a year before or after it. */
export function aroundYear({ from, to }: Period): Period {
  return { from: addDays(from, -366), to: addDays(to, 366) };
}

/**
 * Whether the payment is listed under the fiscal year: an instalment under the one it goes toward and no other,
 * the rest under the year they were paid in or settle.
 */
export function belongsToYear(payment: GstHstPayment, year: Period, settledBy: string): boolean {
  return payment.yearStart !== null
    ? payment.yearStart === year.from
    : payment.date >= year.from && payment.date <= settledBy;
}

/** What the instalments toward the fiscal year add up to, leaving out those voided. */
export function instalmentsPaid(payments: GstHstPayment[], yearStart: string): number {
  return sum(
    payments.filter((payment) => payment.yearStart === yearStart && !payment.voided),
    (payment) => payment.amountCents,
  );
}

/** The year an instalment form starts with: the suggested one, or where that isn't offered, the next that is. */
export function defaultYear({ suggested, offered }: InstalmentYears): string | null {
  return offered.find((from) => from >= suggested) ?? offered.at(-1) ?? null;
}
