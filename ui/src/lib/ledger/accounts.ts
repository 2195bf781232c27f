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

/**
 * The words that mark an account as one that offsets the others of its type, and so grows on the other side: the
 * amortization built up against an asset, input tax credits against the tax collected, an owner's draws and
 * dividends, and the returns and discounts taken off sales or purchases. The chart keeps no side of its own for an
 * account, so its name is all there is to go by.
 */
const offsetWords: Record<AccountType, RegExp | null> = {
  asset: /\baccumulated (amortization|amortisation|depreciation)\b|\ballowance for\b/,
  liability: /\binput tax credits?\b|\bitcs?\b|\b(gst|hst)\b.*\bpaid\b/,
  equity: /\bdraw(s|ings?)\b|\bdividends?\b/,
  revenue: /\b(returns?|allowances?|discounts?|rebates?)\b/,
  cost_of_sales: /\b(returns?|allowances?|discounts?|rebates?)\b/,
  expense: null,
};

/** Words that say the offset belongs to the other side of the income statement, such as a purchase discount. */
const crossedWords: Partial<Record<AccountType, RegExp>> = {
  revenue: /\bpurchases?\b/,
  cost_of_sales: /\bsales (returns?|allowances?|discounts?|rebates?)\b/,
};

/**
 * The side on which the account grows: its type's, or the other for an account that offsets its type. None where its
 * name speaks of an offset of another type, such as an expense called Drawings, since it could be either.
 */
export function growingSide(account: Pick<Account, 'name' | 'type'>): 'debit' | 'credit' | null {
  const name = account.name.toLowerCase();
  const typeSide = runsOnDebitSide(account.type) ? 'debit' : 'credit';
  const otherSide = typeSide === 'debit' ? 'credit' : 'debit';
  if (crossedWords[account.type]?.test(name)) return null;
  if (offsetWords[account.type]?.test(name)) return otherSide;
  // Returns and discounts can be an expense's own, and what is payable or receivable is the type it says; the rest of
  // the words belong to their own type.
  const offsetOfAnother =
    !/\b(payable|receivable)\b/.test(name) &&
    (['asset', 'liability', 'equity'] as const).some((type) => type !== account.type && offsetWords[type]?.test(name));
  return offsetOfAnother ? null : typeSide;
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
