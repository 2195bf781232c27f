import { coreApi } from '$lib/api/core';
import type { Account, AccountType } from '$lib/api/generated/ledger';

export const accountTypeLabels: Record<AccountType, string> = {
  asset: 'Assets',
  liability: 'Liabilities',
  equity: 'Equity',
  revenue: 'Revenue',
  cost_of_sales: 'Cost of Sales',
  expense: 'Expenses',
};

export function accountLabel(account: { number: string; name: string }): string {
  return `${account.number} · ${account.name}`;
}

/** The accounts that can be posted to. */
export async function activeAccounts(): Promise<Account[]> {
  return (await coreApi.listAccounts()).filter((account) => account.isActive);
}

/** Where a payment form starts: the chequing account when it is offered, or else the first that is. */
export function usualBankAccountId(offered: Account[]): number | null {
  return (offered.find((account) => account.number === '1010') ?? offered[0])?.id ?? null;
}
