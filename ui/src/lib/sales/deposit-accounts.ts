import type { Account } from '$lib/api/generated/ledger';
import { activeAccounts } from '$lib/ledger/accounts';
import { lineAccounts } from '$lib/subledger/contacts';
import { receivables } from '$lib/subledger/sides';

/** Where a customer's money goes in or out: a bank account, cash or a card. */
export async function depositAccounts(): Promise<Account[]> {
  return lineAccounts(receivables, await activeAccounts()).filter(
    ({ type, isSystem }) => type === 'asset' || (type === 'liability' && !isSystem),
  );
}
