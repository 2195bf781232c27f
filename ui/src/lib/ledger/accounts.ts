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
 * The starter chart, by number: each account's name, and the side it grows on where that isn't its type's. The
 * amortization built up against an asset, the input tax credits against the tax collected, the owner's drawings, and
 * the returns and discounts taken off sales or purchases offset their type.
 */
const starterChart: Record<string, [name: string, side?: 'debit' | 'credit']> = {
  1000: ['Cash on Hand'],
  1010: ['Chequing Account'],
  1100: ['Accounts Receivable'],
  1200: ['Inventory'],
  1300: ['Prepaid Expenses'],
  1500: ['Furniture & Fixtures'],
  1510: ['Accumulated Amortization - Furniture & Fixtures', 'credit'],
  1520: ['Computer Equipment'],
  1530: ['Accumulated Amortization - Computer Equipment', 'credit'],
  1600: ['Leasehold Improvements'],
  1610: ['Accumulated Amortization - Leasehold Improvements', 'credit'],
  2000: ['Accounts Payable'],
  2100: ['HST/GST Collected'],
  2110: ['HST/GST Paid (Input Tax Credits)', 'debit'],
  2120: ['GST/HST Payable'],
  2200: ['CPP Payable'],
  2210: ['EI Payable'],
  2220: ['Income Tax Withheld Payable'],
  2230: ['Vacation Pay Payable'],
  2240: ['Employee Funds Held'],
  2400: ['Credit Card Payable'],
  2500: ['Due to Owner / Shareholder'],
  2700: ['Long-Term Loan'],
  3000: ["Owner's Capital / Share Capital"],
  3100: ['Retained Earnings'],
  3200: ["Owner's Drawings / Dividends", 'debit'],
  3900: ['Opening Balance Equity'],
  4000: ['Sales'],
  4100: ['Sales Returns & Allowances', 'debit'],
  4200: ['Sales Discounts', 'debit'],
  4900: ['Other Income'],
  5000: ['Purchases'],
  5010: ['Freight In'],
  5020: ['Duty & Brokerage'],
  5050: ['Purchase Returns & Discounts', 'credit'],
  5100: ['Inventory Adjustment (Year-End Count)'],
  6000: ['Wages & Salaries'],
  6010: ['Employer CPP Expense'],
  6020: ['Employer EI Expense'],
  6100: ['Rent'],
  6110: ['Utilities'],
  6120: ['Telephone & Internet'],
  6130: ['Insurance'],
  6140: ['Advertising & Promotion'],
  6150: ['Bank Charges'],
  6160: ['Credit & Debit Card Fees'],
  6170: ['Office Supplies'],
  6180: ['Store Supplies & Packaging'],
  6190: ['Repairs & Maintenance'],
  6200: ['Professional Fees'],
  6210: ['Licences, Dues & Memberships'],
  6220: ['Amortization'],
  6230: ['Interest Expense'],
  6240: ['Travel'],
  6250: ['Vehicle Expense'],
  6260: ['Software & Subscriptions'],
  6270: ['Meals & Entertainment'],
  6900: ['Miscellaneous Expense'],
};

/**
 * The side on which the account grows, where the books know it: a starter account's, while it keeps the starter
 * chart's name. None for an account the user made or renamed, since the chart keeps no side of its own, a name
 * can't tell it (Accumulated Depreciation takes from its assets, Discounts Earned is income, Owner Payouts take from
 * equity), and a hint the wrong way round would have the line entered backwards.
 */
export function growingSide(account: Pick<Account, 'number' | 'name' | 'type'>): 'debit' | 'credit' | null {
  const starter = starterChart[account.number];
  if (starter?.[0] !== account.name) return null;
  return starter[1] ?? (runsOnDebitSide(account.type) ? 'debit' : 'credit');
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
