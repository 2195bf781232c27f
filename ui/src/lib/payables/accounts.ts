import type { Account } from '$lib/api/generated/ledger';

/** Where money can come from or go to. The liabilities that aren't the program's own include cards and the owner. */
export function moneyAccounts(accounts: Account[]): Account[] {
  return accounts.filter(({ type, isActive, isSystem }) => isActive && (type === 'asset' || (type === 'liability' && !isSystem)));
}
