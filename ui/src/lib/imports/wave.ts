/** The rules and the wording of the import from Wave. */
import type { WaveImportResult, WavePreview } from '$lib/api/generated/wave';
import { formatLongDate } from '$lib/dates';
import { countOf } from '$lib/text';
import { countUntyped, taxPlacesLine } from './accounts';

export function hasNothingNew({ newTransactions, newVendors, newCustomers }: WavePreview): boolean {
  return newTransactions === 0 && newVendors.length === 0 && newCustomers.length === 0;
}

export function isImportable(preview: WavePreview): boolean {
  return countUntyped(preview.plan.accounts) === 0 && !(preview.plan.includeTransactions && hasNothingNew(preview));
}

function dateRange({ firstDate, lastDate }: WavePreview | WaveImportResult): string {
  return firstDate && lastDate ? `, ${formatLongDate(firstDate)} to ${formatLongDate(lastDate)}` : '';
}

export function transactionsText(preview: WavePreview): string {
  const fresh = `${countOf(preview.newTransactions, 'transaction')} to bring in${dateRange(preview)}.`;
  const known = countOf(preview.alreadyImported, 'transaction was', 'transactions were');
  return preview.alreadyImported > 0 ? `${fresh} ${known} imported before and will be left as they are.` : fresh;
}

/** Empty when the export has no contacts to speak of. */
export function contactsText({ newVendors, newCustomers, existingVendors, existingCustomers }: WavePreview): string {
  const existing = existingVendors + existingCustomers;
  if (newVendors.length + newCustomers.length + existing === 0) return '';
  const known = existing > 0 ? `; ${existing} already on file will be left as they are` : '';
  return `${countOf(newVendors.length, 'new vendor')} and ${countOf(newCustomers.length, 'new customer')}${known}.`;
}

/** What becomes an opening bill, invoice or credit. */
export function unpaidRows({ vendorBalances, customerBalances }: WavePreview) {
  return [
    ...vendorBalances.map((owed) => ({
      ...owed,
      who: owed.amountCents > 0 ? 'You owe them' : 'They owe you (credit)',
    })),
    ...customerBalances.map((owed) => ({
      ...owed,
      who: owed.amountCents > 0 ? 'Owes you' : 'You owe them (credit)',
    })),
  ];
}

export function question({ plan, newTransactions }: WavePreview): string {
  return plan.includeTransactions
    ? `Bring ${countOf(newTransactions, 'transaction')} from Wave into these books?`
    : 'Bring the accounts, vendors and customers from Wave into these books, without any transactions?';
}

function postedText(result: WaveImportResult): string {
  const { entriesPosted, entriesSkipped } = result;
  if (entriesPosted + entriesSkipped === 0) return 'No transactions were brought in.';
  const skipped = entriesSkipped > 0 ? `; ${entriesSkipped} already imported were left as they are` : '';
  return `${countOf(entriesPosted, 'transaction')} posted${entriesPosted > 0 ? dateRange(result) : ''}${skipped}.`;
}

export function resultLines(result: WaveImportResult, unincorporated: boolean): string[] {
  const { accountsCreated, accountsMatched, accountsDeactivated } = result;
  const deactivated =
    accountsDeactivated > 0 ? `; ${countOf(accountsDeactivated, 'unused starter account')} marked inactive` : '';
  return [
    postedText(result),
    `${countOf(accountsCreated, 'new account')}; ${accountsMatched} matched to accounts already in your chart${deactivated}.`,
    result.vendorsCreated > 0 && `${countOf(result.vendorsCreated, 'vendor')} added.`,
    result.customersCreated > 0 && `${countOf(result.customersCreated, 'customer')} added.`,
    result.billsCreated > 0 &&
      `${countOf(result.billsCreated, 'unpaid bill or credit', 'unpaid bills and credits')} set up in Payables.`,
    result.invoicesCreated > 0 &&
      `${countOf(result.invoicesCreated, 'unpaid invoice or credit', 'unpaid invoices and credits')} set up in Receivables.`,
    taxPlacesLine(result, unincorporated),
  ].filter((line) => line !== false);
}
