/** What the GST/HST screens say of the books kept before these, in another program or on paper. */
import type { FirstReturn, OldBooks } from '$lib/api/generated/gst_hst';
import { addDays, formatLongDate, formatPeriod } from '$lib/dates';
import { formatMoney } from '$lib/money';

/** "in Wave", or for books begun here without an import, where they were kept before. */
export function keptIn(old: Pick<OldBooks, 'program'>): string {
  return old.program ? `in ${old.program}` : 'before these books';
}

/** Owed to the CRA when positive, due back when negative. */
export function broughtInLeftCents({ owedCents, paidCents }: OldBooks): number {
  return owedCents - paidCents;
}

/** "QuickBooks'", "Wave's". */
function possessive(name: string): string {
  return name.endsWith('s') ? `${name}'` : `${name}'s`;
}

/** Where the books here begin, and what that means for the returns before. Nothing when they began with no history. */
export function booksBeginSentence(old: OldBooks, first: FirstReturn | null): string | null {
  if (!old.lastDay) return null;
  const from = formatLongDate(addDays(old.lastDay, 1));
  const firstHere = first
    ? ` The first return to file here is for ${formatPeriod({ from: first.start, to: first.end })}.`
    : '';
  if (!old.program) {
    return `Your books here begin on ${from}. A period that ended before then was filed wherever the books were kept; open it and record it as filed there, so it isn't counted as overdue.${firstHere}`;
  }
  return `Your books here begin on ${from}, after those kept in ${old.program}. The returns of the periods marked "Kept in ${old.program}" were ${possessive(old.program)} to file: open each and record it as filed in ${old.program}.${firstHere}`;
}

/** Where the period's return was the old program's to file, why: said on its screen. */
export function keptElsewhereReason(old: OldBooks, period: { end: string }): string {
  if (!old.lastDay || period.end <= old.lastDay || !old.program)
    return `This period ended before these books began, so its return was filed ${keptIn(old)}.`;
  return `${possessive(old.program)} books run to ${formatLongDate(old.lastDay)}, and nothing is entered here for this period's later days, so its return was filed in ${old.program}.`;
}

/**
 * What the old books paid the CRA beyond what their returns asked, said beside the balance brought in: paid for periods
 * kept there that aren't recorded as filed yet, or else toward a return here, which counts it.
 */
export function paidAheadSentence(old: OldBooks, first: FirstReturn | null): string | null {
  if (old.paidAheadCents === 0 || !old.program) return null;
  const counted = first
    ? ` The first return here, for ${formatPeriod({ from: first.start, to: first.end })}, starts its line 110 with it.`
    : '';
  return `${possessive(old.program)} books also hold ${formatMoney(old.paidAheadCents)} paid to the CRA beyond what the returns recorded as filed there asked. Until each period kept there is recorded as filed, that counts what was paid for them; what is left was paid toward a return filed here, and none of it is due back.${counted}`;
}

/** What the first return here starts its line 110 with, of what the old books paid ahead. */
export function paidAheadOn(old: OldBooks, first: FirstReturn | null, period: { start: string; end: string }): number {
  return first && first.start === period.start && first.end === period.end ? old.paidAheadCents : 0;
}

/** What moving in from QuickBooks leaves to the first GST/HST return here. */
export function firstReturnSentences(first: FirstReturn, owedCents: number): string[] {
  const cutOff = addDays(first.firstDayHere, -1);
  const period = formatPeriod({ from: first.start, to: first.end });
  const sentences =
    first.firstDayHere === first.start
      ? [
          `GST/HST: the first return to file here is for ${period}. Returns of the periods up to ${formatLongDate(cutOff)} are QuickBooks' to file; on GST/HST Returns, record each as filed in QuickBooks.`,
        ]
      : [
          `GST/HST: the first return to file here is for ${period}, and it counts only what is entered here from ${formatLongDate(first.firstDayHere)}. On the CRA's form for it, add QuickBooks' sales and tax for ${formatPeriod({ from: first.start, to: cutOff })}: QuickBooks' GST/HST report for those dates gives them. Record what you pay for those days on GST/HST Returns, as a payment of the balance brought in from QuickBooks.`,
        ];
  if (owedCents !== 0) {
    sentences.push(
      `The ${formatMoney(Math.abs(owedCents))} of GST/HST in the trial balance goes into 2120 GST/HST Payable as ${owedCents > 0 ? 'owed to' : 'due back from'} the CRA, not as tax of a period here.`,
    );
  }
  return sentences;
}

/** Whether the return of the period adds what QuickBooks' books hold of its first days. */
export function addsQuickBooksDays(old: OldBooks, period: { start: string; end: string }): boolean {
  return old.balancesAsOf !== null && period.start <= old.balancesAsOf && old.balancesAsOf < period.end;
}
