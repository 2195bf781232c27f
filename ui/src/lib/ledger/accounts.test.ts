import { expect, test } from 'vitest';
import type { AccountType } from '$lib/api/generated/ledger';
import { growingSide } from './accounts';

/** The starter chart's offsets, then accounts a user might add beside them. */
test.each<[string, AccountType, 'debit' | 'credit' | null]>([
  ['Accumulated Amortization - Furniture & Fixtures', 'asset', 'credit'],
  ['Accumulated Amortization - Computer Equipment', 'asset', 'credit'],
  ['Accumulated Amortization - Leasehold Improvements', 'asset', 'credit'],
  ['HST/GST Paid (Input Tax Credits)', 'liability', 'debit'],
  ["Owner's Drawings / Dividends", 'equity', 'debit'],
  ['Sales Returns & Allowances', 'revenue', 'debit'],
  ['Sales Discounts', 'revenue', 'debit'],
  ['Purchase Returns & Discounts', 'cost_of_sales', 'credit'],
  ['Accumulated Depreciation - Vehicles', 'asset', 'credit'],
  ['Allowance for Doubtful Accounts', 'asset', 'credit'],
  ['GST Paid', 'liability', 'debit'],
  ['Partner Draws', 'equity', 'debit'],
  ['Volume Rebates', 'revenue', 'debit'],
  ['Chequing Account', 'asset', 'debit'],
  ['Credit Card Payable', 'liability', 'credit'],
  ['Opening Balance Equity', 'equity', 'credit'],
  ['Sales', 'revenue', 'credit'],
  ['Freight In', 'cost_of_sales', 'debit'],
  ['Amortization', 'expense', 'debit'],
  ['Early Payment Discounts', 'expense', 'debit'],
  ['Dividends Payable', 'liability', 'credit'],
  ['Purchase Discounts', 'revenue', null],
  ['Sales Returns', 'cost_of_sales', null],
  ['Owner Drawings', 'expense', null],
  ['Dividend Income', 'revenue', null],
  ['Accumulated Amortization', 'liability', null],
])('%s, of type %s, grows on the %s side', (name, type, side) => {
  expect(growingSide({ name, type })).toBe(side);
});
