/** The rules and the wording of the import from QuickBooks. */
import type { ImportFiles, Plan, QuickBooksImportResult, QuickBooksPreview } from '$lib/api/generated/quickbooks';
import { formatLongDate } from '$lib/dates';
import { sum } from '$lib/money';
import { countUntyped, taxPlacesLine } from './accounts';

export const reports: { key: keyof ImportFiles; name: string; brings: string; howToExport: string }[] = [
  {
    key: 'accountList',
    name: 'Account List',
    brings: 'Your chart of accounts.',
    howToExport: 'Reports → search "Account List" → Export → Export to Excel.',
  },
  {
    key: 'trialBalance',
    name: 'Trial Balance',
    brings: 'Every account’s balance on the day you switch.',
    howToExport:
      'Reports → "Trial Balance". Set the report period to end on the day before you start using Quorin Accounting (usually your last fiscal year end), run it, then Export to Excel.',
  },
  {
    key: 'vendors',
    name: 'Vendor Contact List',
    brings: 'Your vendors and their contact details.',
    howToExport: 'Reports → "Vendor Contact List" → Export to Excel.',
  },
  {
    key: 'unpaidBills',
    name: 'Unpaid Bills',
    brings: 'Bills you still owe, so each vendor’s balance is right.',
    howToExport: 'Reports → "Unpaid Bills". Set it to the same date as the trial balance, then Export to Excel.',
  },
  {
    key: 'employees',
    name: 'Employee Details',
    brings: 'Employee names, addresses and hire dates. Pay rates and TD1 amounts are entered afterwards.',
    howToExport: 'Reports → "Employee Details" (or "Employee Contact List") → Export to Excel.',
  },
];

export function noFiles(): ImportFiles {
  return { accountList: null, trialBalance: null, vendors: null, unpaidBills: null, employees: null };
}

export function hasOpeningBalances(plan: Plan): boolean {
  return plan.openingLines.length > 0 || plan.bills.length > 0;
}

export function trialBalanceTotals({ openingLines }: Plan): { debits: number; credits: number } {
  return {
    debits: sum(openingLines, (line) => line.debitCents),
    credits: sum(openingLines, (line) => line.creditCents),
  };
}

export function isImportable({ plan, alreadyImported }: QuickBooksPreview): boolean {
  const { debits, credits } = trialBalanceTotals(plan);
  const isDated = !!plan.cutOffDate || !hasOpeningBalances(plan);
  return countUntyped(plan.accounts) === 0 && debits === credits && isDated && !alreadyImported;
}

export function question(plan: Plan): string {
  return hasOpeningBalances(plan) && plan.cutOffDate
    ? `Import into the books with opening balances as of ${formatLongDate(plan.cutOffDate)}? Opening balances can only be imported once.`
    : 'Import these lists into the books?';
}

export function resultLines(result: QuickBooksImportResult, unincorporated: boolean): string[] {
  const { accountsCreated, accountsMatched, accountsDeactivated, vendorsCreated, billsCreated } = result;
  const deactivated =
    accountsDeactivated > 0 ? `; ${accountsDeactivated} unused starter account(s) marked inactive` : '';
  return [
    `${accountsCreated} new account(s); ${accountsMatched} matched to accounts already in your chart${deactivated}.`,
    vendorsCreated > 0 && `${vendorsCreated} vendor(s) added.`,
    result.openingEntryId !== null && 'Opening balances recorded as one journal entry.',
    billsCreated > 0 && `${billsCreated} unpaid bill(s) and credit(s) added as opening balances.`,
    taxPlacesLine(result, unincorporated),
  ].filter((line) => line !== false);
}
