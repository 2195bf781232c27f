/** Opening balances while they are being typed. */
import { parseMoney } from '$lib/money';
import type { Side } from './sides';

export interface OpeningRow {
  contactId: number | null;
  number: string;
  date: string;
  dueDate: string;
  amount: string;
}

export interface OpeningEntry {
  contactId: number;
  number: string | null;
  date: string;
  dueDate: string;
  amountCents: number;
}

export function blankOpeningRow(asOf: string): OpeningRow {
  return { contactId: null, number: '', date: asOf, dueDate: asOf, amount: '' };
}

/** The dates that the user hasn't changed follow the "Owed as of" date. */
export function moveDates(rows: OpeningRow[], from: string, to: string): void {
  for (const row of rows) {
    if (row.date === from) row.date = to;
    if (row.dueDate === from) row.dueDate = to;
  }
}

/** Leaves out blank rows. A credit that a customer or a vendor holds is entered as a negative amount. */
export function toOpeningEntries(side: Side, rows: OpeningRow[]): OpeningEntry[] {
  return rows.flatMap(({ contactId, number, date, dueDate, amount }, index) => {
    if (contactId === null && amount.trim() === '') return [];
    const amountCents = parseMoney(amount);
    const unchosen = contactId === null;
    const unpriced = !amountCents;
    if (unchosen || unpriced) {
      const owed = side.contact === 'customer' ? 'they owe' : 'owed';
      // Only what is missing.
      const wanted = [unchosen && `choose the ${side.contact}`, unpriced && `enter the amount ${owed}, like 1234.56`];
      throw new Error(`Row ${index + 1}: ${wanted.filter(Boolean).join(' and ')}.`);
    }
    return { contactId, number: number.trim() || null, date, dueDate, amountCents };
  });
}
