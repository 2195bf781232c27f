/** Money that an owner takes out of the business or puts into it. Neither is an expense or income: both are equity. */
import { coreApi } from '$lib/api/core';
import type { Account, NewJournalEntry } from '$lib/api/generated/ledger';
import type { Period } from '$lib/dates';
import { parseMoney } from '$lib/money';
import { lineText } from '$lib/reports/ledger';

export type Direction = 'out' | 'in';

export const directions = {
  out: { equityNumber: '3200', memo: "Owner's draw", accountLabel: 'Paid from', submitLabel: 'Record draw' },
  in: {
    equityNumber: '3000',
    memo: "Owner's contribution",
    accountLabel: 'Deposited to',
    submitLabel: 'Record contribution',
  },
};

export interface DrawForm {
  direction: Direction;
  date: string;
  amount: string;
  accountId: number | null;
  note: string;
}

export interface Movement {
  direction: Direction;
  entryId: number;
  date: string;
  text: string;
  /** Negative for the reversal of one that was voided. */
  cents: number;
}

function equityAccountId(chart: Account[], direction: Direction): number {
  const { equityNumber } = directions[direction];
  const account = chart.find(({ number }) => number === equityNumber);
  if (!account) throw new Error(`Account ${equityNumber} is missing from the chart of accounts.`);
  return account.id;
}

export function drawEntry({ direction, date, amount, accountId, note }: DrawForm, chart: Account[]): NewJournalEntry {
  const cents = parseMoney(amount);
  if (cents === null || cents <= 0) throw new Error('Enter an amount above zero, like 1234.56.');
  if (accountId === null) throw new Error('Choose an account.');
  const equityId = equityAccountId(chart, direction);
  const [debited, credited] = direction === 'out' ? [equityId, accountId] : [accountId, equityId];
  return {
    date,
    memo: directions[direction].memo,
    lines: [
      { accountId: debited, description: note, debitCents: cents, creditCents: 0 },
      { accountId: credited, description: note, debitCents: 0, creditCents: cents },
    ],
  };
}

/** Whatever was posted to the two equity accounts in the period, from here or from anywhere else. Newest first. */
export async function listMovements(chart: Account[], { from, to }: Period): Promise<Movement[]> {
  async function movements(direction: Direction): Promise<Movement[]> {
    const [{ lines }] = await coreApi.generalLedger(from, to, equityAccountId(chart, direction));
    return lines.map((line) => ({
      direction,
      entryId: line.entryId,
      date: line.date,
      text: lineText(line),
      cents: direction === 'out' ? line.debitCents - line.creditCents : line.creditCents - line.debitCents,
    }));
  }
  const both = await Promise.all([movements('out'), movements('in')]);
  return both.flat().sort((a, b) => b.date.localeCompare(a.date) || b.entryId - a.entryId);
}
