import { expect, test } from 'vitest';
import type { AccountType } from '$lib/api/generated/ledger';
import { growingSide } from './accounts';

/**
 * The starter chart's accounts that offset their type, and some that don't, then accounts a user might add, of every
 * type, and starter accounts renamed: only the starter chart's own are sure to grow on a side, so the user's get none,
 * however plainly named.
 */
test.each<[string, string, AccountType, 'debit' | 'credit' | null]>([
  ['1510', 'Accumulated Amortization - Furniture & Fixtures', 'asset', 'credit'],
  ['1530', 'Accumulated Amortization - Computer Equipment', 'asset', 'credit'],
  ['1610', 'Accumulated Amortization - Leasehold Improvements', 'asset', 'credit'],
  ['2110', 'HST/GST Paid (Input Tax Credits)', 'liability', 'debit'],
  ['3200', "Owner's Drawings / Dividends", 'equity', 'debit'],
  ['4100', 'Sales Returns & Allowances', 'revenue', 'debit'],
  ['4200', 'Sales Discounts', 'revenue', 'debit'],
  ['5050', 'Purchase Returns & Discounts', 'cost_of_sales', 'credit'],
  ['6220', 'Amortization', 'expense', 'debit'],
  ['1010', 'Chequing Account', 'asset', 'debit'],
  ['2400', 'Credit Card Payable', 'liability', 'credit'],
  ['3000', "Owner's Capital / Share Capital", 'equity', 'credit'],
  ['4000', 'Sales', 'revenue', 'credit'],
  ['5010', 'Freight In', 'cost_of_sales', 'debit'],
  ['6160', 'Credit & Debit Card Fees', 'expense', 'debit'],

  ['1540', 'Accumulated Depreciation - Vehicles', 'asset', null],
  ['1541', 'Accum. Depreciation - Vehicles', 'asset', null],
  ['1542', 'Accumulated Depreciation - Truck', 'asset', null],
  ['1110', 'Bad Debt Allowance', 'asset', null],
  ['1120', 'Allowance for Doubtful Accounts', 'asset', null],
  ['1700', 'Delivery Van', 'asset', null],
  ['2111', 'GST Paid', 'liability', null],
  ['2600', 'Dividends Payable', 'liability', null],
  ['2710', 'Bank Loan', 'liability', null],
  ['3210', "Owner's Draw", 'equity', null],
  ['3220', 'Owner Withdrawals', 'equity', null],
  ['3230', 'Owner Drawings', 'equity', null],
  ['3240', 'Partner Draws', 'equity', null],
  ['3010', 'Partner Capital', 'equity', null],
  ['4300', 'Volume Discounts Earned', 'revenue', null],
  ['4310', 'Discounts Earned', 'revenue', null],
  ['4320', 'Supplier Rebates', 'revenue', null],
  ['4330', 'Rebates Received', 'revenue', null],
  ['4340', 'Purchase Discounts', 'revenue', null],
  ['4350', 'Dividend Income', 'revenue', null],
  ['4201', 'Sales Discounts', 'revenue', null],
  ['4400', 'Consulting Fees', 'revenue', null],
  ['5060', 'Sales Returns', 'cost_of_sales', null],
  ['5070', 'Supplier Rebates', 'cost_of_sales', null],
  ['5030', 'Freight Out', 'cost_of_sales', null],
  ['6310', 'Early Payment Discounts', 'expense', null],
  ['6320', 'Owner Drawings', 'expense', null],
  ['6330', 'Expense Recoveries', 'expense', null],
  ['6340', 'Shop Rent', 'expense', null],
  ['1543', 'A/D - Vehicles', 'asset', null],
  ['1544', 'Acc. Dep. - Truck', 'asset', null],
  ['3250', 'Owner Payouts', 'equity', null],
  ['4110', 'Chargebacks', 'revenue', null],
  ['4120', 'Coupons Redeemed', 'revenue', null],
  ['6221', 'Amortization', 'expense', null],
  ['1011', 'Chequing Account', 'asset', null],
  ['4900', 'Consulting Income', 'revenue', null],
])('%s %s, of type %s, grows on the %s side', (number, name, type, side) => {
  expect(growingSide({ number, name, type })).toBe(side);
});
