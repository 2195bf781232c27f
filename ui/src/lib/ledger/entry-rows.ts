/** The lines of a journal entry while they are being typed. */
import type { Account, JournalLine, NewJournalLine } from '$lib/api/generated/ledger';
import { moneyFieldText, parseMoney, sum } from '$lib/money';
import { growingSide } from './accounts';

export type Side = 'debit' | 'credit';

export interface EntryRow extends Record<Side, string> {
  accountId: number | null;
  description: string;
  /** False while the row only repeats what was last typed into another. */
  ownDescription: boolean;
}

export function blankRow(sharedDescription = ''): EntryRow {
  return { accountId: null, description: sharedDescription, ownDescription: false, debit: '', credit: '' };
}

export function rowsFromLines(lines: JournalLine[]): EntryRow[] {
  return lines.map((line) => ({
    accountId: line.accountId,
    description: line.description,
    ownDescription: line.description !== '',
    debit: moneyFieldText(line.debitCents),
    credit: moneyFieldText(line.creditCents),
  }));
}

/** Typing a description gives it to every row that has none of its own. */
export function describe(rows: EntryRow[], typedRow: EntryRow, text: string): void {
  typedRow.ownDescription = text !== '';
  for (const row of rows) {
    if (row === typedRow || !row.ownDescription) row.description = text;
  }
}

export function enterAmount(row: EntryRow, side: Side, text: string): void {
  row[side] = text;
  if (text !== '') row[side === 'debit' ? 'credit' : 'debit'] = '';
}

export function totals(rows: EntryRow[]): Record<Side, number> & { balanced: boolean } {
  const debit = sum(rows, (row) => parseMoney(row.debit) ?? 0);
  const credit = sum(rows, (row) => parseMoney(row.credit) ?? 0);
  return { debit, credit, balanced: debit > 0 && debit === credit };
}

/**
 * What a debit or a credit does to the account, for someone who doesn't think in debits and credits. Nothing where
 * the side it grows on isn't known, since a hint the wrong way round would have the line entered backwards.
 */
export function sideHint(account: Pick<Account, 'number' | 'name' | 'type'>, side: Side): string | undefined {
  const growing = growingSide(account);
  if (!growing) return undefined;
  const adds = growing === side;
  const owed = account.type === 'liability' && growing === 'credit';
  if (owed) return adds ? `you owe more on ${account.name}` : `pays down ${account.name}`;
  return adds ? `adds to ${account.name}` : `takes from ${account.name}`;
}

/** Leaves out blank rows. Any other fault is left for the back end to name. */
export function toLines(rows: EntryRow[]): NewJournalLine[] {
  return rows.flatMap(({ accountId, description, debit, credit }, index) => {
    const debitCents = parseMoney(debit);
    const creditCents = parseMoney(credit);
    if (debitCents === null || creditCents === null) throw new Error(`Line ${index + 1}: enter amounts like 1234.56.`);
    if (accountId === null && debitCents === 0 && creditCents === 0) return [];
    return { accountId: accountId ?? 0, description, debitCents, creditCents };
  });
}
