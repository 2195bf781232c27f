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

/** Such an account starts each fiscal year at zero. */
export function isIncomeStatement(type: AccountType): boolean {
  return type === 'revenue' || type === 'cost_of_sales' || type === 'expense';
}

/** Whether a debit, rather than a credit, adds to such an account. */
export function runsOnDebitSide(type: AccountType): boolean {
  return type === 'asset' || type === 'cost_of_sales' || type === 'expense';
}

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
