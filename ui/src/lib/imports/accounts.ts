import type { AccountMap } from '$lib/api/generated/quickbooks';
import { formatMoney } from '$lib/money';

/** What the plan of every import says about an account of the old books. */
export type PlannedAccount = Omit<AccountMap, 'qbName' | 'qbType'>;

/** How many new accounts still need their type chosen. */
export function countUntyped(accounts: PlannedAccount[]): number {
  return accounts.filter((account) => account.existingId === null && account.accountType === '').length;
}

/** Why the plan can't be imported yet, when a new account has no type. */
export function untypedWhy(accounts: PlannedAccount[]): string {
  return countUntyped(accounts) > 0 ? 'Choose a type for each new account first.' : '';
}

export function balanceText(netDebitCents: number): string {
  return netDebitCents === 0 ? '' : `${formatMoney(Math.abs(netDebitCents))} ${netDebitCents > 0 ? 'Dr' : 'Cr'}`;
}
