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

/** Whether the books hold this export's earlier transactions, so that its contacts' balances are already there. */
export function isLaterExport({ alreadyImported }: WavePreview): boolean {
  return alreadyImported > 0;
}

/**
 * What becomes an opening bill, invoice or credit. In a later export, what the new transactions move on each
 * contact's account instead, which is set against what is open there.
 */
export function unpaidRows(preview: WavePreview) {
  const later = isLaterExport(preview);
  const vendorWords = later
    ? ['You owe them more', 'You paid them, or they credited you']
    : ['You owe them', 'They owe you (credit)'];
  const customerWords = later ? ['Owes you more', 'Paid you, or was credited'] : ['Owes you', 'You owe them (credit)'];
  const rows = (balances: WavePreview['vendorBalances'], [up, down]: string[]) =>
    balances.map((owed) => ({ ...owed, who: owed.amountCents > 0 ? up : down }));
  return [...rows(preview.vendorBalances, vendorWords), ...rows(preview.customerBalances, customerWords)];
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

function openedLines({ billsCreated, invoicesCreated }: WaveImportResult) {
  return [
    billsCreated > 0 &&
      `${countOf(billsCreated, 'unpaid bill or credit', 'unpaid bills and credits')} set up in Payables.`,
    invoicesCreated > 0 &&
      `${countOf(invoicesCreated, 'unpaid invoice or credit', 'unpaid invoices and credits')} set up in Receivables.`,
  ];
}

/** After an earlier import, what the new transactions moved was set against what was open. */
function changedLines({ billsCreated, invoicesCreated }: WaveImportResult) {
  return [
    billsCreated > 0 &&
      `${countOf(billsCreated, "vendor's balance", "vendors' balances")} brought up to date in Payables.`,
    invoicesCreated > 0 &&
      `${countOf(invoicesCreated, "customer's balance", "customers' balances")} brought up to date in Receivables.`,
  ];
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
    ...(result.entriesSkipped > 0 ? changedLines(result) : openedLines(result)),
    taxPlacesLine(result, unincorporated),
  ].filter((line) => line !== false);
}
