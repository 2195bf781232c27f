import type { Account } from '$lib/api/generated/ledger';
import { activeAccounts } from '$lib/ledger/accounts';
import { lineAccounts } from './contacts';
import type { Side } from './sides';

/** Where a contact's money goes in or out: a bank account, cash, a card or the owner's own pocket. */
export async function moneyAccounts(side: Side): Promise<Account[]> {
  return lineAccounts(side, await activeAccounts()).filter(
    ({ type, isSystem }) => type === 'asset' || (type === 'liability' && !isSystem),
  );
}
