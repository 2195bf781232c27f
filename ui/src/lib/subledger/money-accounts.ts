import type { Account } from '$lib/api/generated/ledger';
import { activeAccounts } from '$lib/ledger/accounts';
import { payables, receivables } from './sides';

const controlNumbers = [receivables.controlAccount.number, payables.controlAccount.number];

/** Accounts Receivable or Payable, which only the documents of customers and vendors move: no money goes through them. */
export function isControlAccount({ number }: Account): boolean {
  return controlNumbers.includes(number);
}

/** Whether money can go in or out through the account: a bank account, cash, a card or the owner's own pocket. */
export function isMoneyAccount(account: Account): boolean {
  const { type, isSystem } = account;
  return !isControlAccount(account) && (type === 'asset' || (type === 'liability' && !isSystem));
}

/** The active accounts that money can go in or out through. */
export async function moneyAccounts(): Promise<Account[]> {
  return (await activeAccounts()).filter(isMoneyAccount);
}
