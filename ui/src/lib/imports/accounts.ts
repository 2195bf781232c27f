import type { AccountMap, QuickBooksImportResult } from '$lib/api/generated/quickbooks';
import { formatMoney } from '$lib/money';
import { countOf } from '$lib/text';

/** What the plan of every import says about an account of the old books. */
export type PlannedAccount = Omit<AccountMap, 'qbName' | 'qbType'>;

/** How many new accounts still need their type chosen. */
export function countUntyped(accounts: PlannedAccount[]): number {
  return accounts.filter((account) => account.existingId === null && account.accountType === '').length;
}

/** Why the plan can't be imported yet, when a new account has no type. */
export function untypedWhy(accounts: PlannedAccount[]): string {
  return countUntyped(accounts) > 0 ? 'Choose a type for each new account first.' : '';
}

export function balanceText(netDebitCents: number): string {
  return netDebitCents === 0 ? '' : `${formatMoney(Math.abs(netDebitCents))} ${netDebitCents > 0 ? 'Dr' : 'Cr'}`;
}

/** The accounts brought in that the company's tax statement leaves out until each is given its place. */
export function taxPlacesLine(
  {
    accountsWithoutGifi,
    accountsWithoutT2125,
  }: Pick<QuickBooksImportResult, 'accountsWithoutGifi' | 'accountsWithoutT2125'>,
  unincorporated: boolean,
): string | false {
  const [count, kind, place, report] = unincorporated
    ? [accountsWithoutT2125, 'income or expense account', 'T2125 line', 'the T2125 leaves']
    : [accountsWithoutGifi, 'account', 'GIFI code', 'the GIFI statements leave'];
  if (count === 0) return false;
  const [has, them] = count === 1 ? ['has', 'it'] : ['have', 'them'];
  return `${countOf(count, `imported ${kind}`)} ${has} no ${place}, so ${report} ${them} out. Give each one its ${place} under Chart of Accounts.`;
}
