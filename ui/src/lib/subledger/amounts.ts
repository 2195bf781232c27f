/** Amounts typed against open invoices or bills, to pay them or to apply a credit to them. */
import type { Kind } from '$lib/api/generated/subledger';
import { moneyFieldText, parseMoney, requireMoney, sum } from '$lib/money';

export interface OpenItem {
  kind: Kind;
  id: number;
  number: string | null;
  date: string;
  dueDate: string;
  /** Negative for a credit note or a payment. */
  openCents: number;
}

export interface AmountRow {
  id: number;
  openCents: number;
  amount: string;
}

/** What can't be read counts as nothing. */
export function totalTyped(rows: { amount: string }[]): number {
  return sum(rows, (row) => parseMoney(row.amount) ?? 0);
}

/** Gives each row in turn what it has open, until the amount is used up. */
export function spread(rows: AmountRow[], cents: number): void {
  for (const row of rows) {
    const share = Math.min(cents, row.openCents);
    row.amount = moneyFieldText(share);
    cents -= share;
  }
}

/** Without the rows of zero. */
export function typedAmounts<Row extends AmountRow>(rows: Row[], refusal: (row: Row) => string) {
  return rows.flatMap((row) => {
    const amountCents = requireMoney(row.amount, refusal(row));
    return amountCents === 0 ? [] : { id: row.id, amountCents };
  });
}

/** The credit notes and payments that have something left. */
export function usableCredits<Item extends OpenItem>(items: Item[]): Item[] {
  return items.filter(({ kind, openCents }) => openCents < 0 && (kind === 'credit' || kind === 'payment'));
}
