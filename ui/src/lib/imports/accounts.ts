import type { AccountMap } from '$lib/api/generated/quickbooks';
import { formatMoney } from '$lib/money';

/** What the plan of every import says about an account of the old books. */
export type PlannedAccount = Omit<AccountMap, 'qbName' | 'qbType'>;

/** How many new accounts still need their type chosen. */
export function countUntyped(accounts: PlannedAccount[]): number {
  return accounts.filter((account) => account.existingId === null && account.accountType === '').length;
}

export function balanceText(netDebitCents: number): string {
  return netDebitCents === 0 ? '' : `${formatMoney(Math.abs(netDebitCents))} ${netDebitCents > 0 ? 'Dr' : 'Cr'}`;
}
