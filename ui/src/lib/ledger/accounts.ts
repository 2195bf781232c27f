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
 * The starter chart's accounts whose names carry one of the words below, with the side each grows on: the amortization
 * built up against an asset, input tax credits against the tax collected, the owner's drawings, and the returns and
 * discounts taken off sales or purchases offset their type. The chart keeps no side of its own for an account, and
 * only its own accounts are known for sure.
 */
const starterAccounts: Record<string, { name: string; side: 'debit' | 'credit' }> = {
  1510: { name: 'Accumulated Amortization - Furniture & Fixtures', side: 'credit' },
  1530: { name: 'Accumulated Amortization - Computer Equipment', side: 'credit' },
  1610: { name: 'Accumulated Amortization - Leasehold Improvements', side: 'credit' },
  2110: { name: 'HST/GST Paid (Input Tax Credits)', side: 'debit' },
  3200: { name: "Owner's Drawings / Dividends", side: 'debit' },
  4100: { name: 'Sales Returns & Allowances', side: 'debit' },
  4200: { name: 'Sales Discounts', side: 'debit' },
  5050: { name: 'Purchase Returns & Discounts', side: 'credit' },
  6220: { name: 'Amortization', side: 'debit' },
};

/**
 * Words that could mark an account as one that offsets its type, or another's, and so grows on the other side. Words
 * can't tell for sure (Discounts Earned is income, Sales Discounts take from it), so an account of the user's whose
 * name carries one gets no side at all: a hint the wrong way round would have the line entered backwards.
 */
const offsetWords = new RegExp(
  `\\b(${[
    'accum',
    'accumulated',
    'amorti[sz]ation',
    'depreciation',
    'depletion',
    'allowances?',
    'provisions?',
    'reserves?',
    'doubtful',
    'bad debts?',
    'impairments?',
    'write[- ]?(offs?|downs?)',
    'contra',
    'less',
    'input tax',
    'itcs?',
    'paid',
    'draws?',
    'drawings?',
    'withdrawals?',
    'dividends?',
    'distributions?',
    'treasury',
    'returns?',
    'discounts?',
    'rebates?',
    'refunds?',
    'credits',
    'markdowns?',
    'recover(y|ies|ed)',
    'reimburse(d|ments?)?',
  ].join('|')})\\b`,
);

/**
 * The side on which the account grows, where it is known for sure: a starter account's from the chart, any other's
 * from its type while its name carries no word that could mark it as an offset. None otherwise.
 */
export function growingSide(account: Pick<Account, 'number' | 'name' | 'type'>): 'debit' | 'credit' | null {
  const starter = starterAccounts[account.number];
  if (starter?.name === account.name) return starter.side;
  if (offsetWords.test(account.name.toLowerCase())) return null;
  return runsOnDebitSide(account.type) ? 'debit' : 'credit';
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
