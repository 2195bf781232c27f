/** A customer or a vendor while it is being typed. */
import type { TaxCode } from '$lib/api/generated/gst_hst';
import type { Account } from '$lib/api/generated/ledger';
import { requireWholeNumber } from '$lib/text';
import { isControlAccount } from './money-accounts';
import type { Side } from './sides';

export const blankContact = {
  id: null as number | null,
  name: '',
  contactName: null as string | null,
  email: null as string | null,
  phone: null as string | null,
  addressLine1: null as string | null,
  addressLine2: null as string | null,
  city: null as string | null,
  province: null as string | null,
  postalCode: null as string | null,
  defaultAccountId: null as number | null,
  defaultTaxCodeId: null as number | null,
  termsDays: 30,
  notes: null as string | null,
  isActive: true,
};

/** What the two have in common. */
export type Contact = typeof blankContact;

/** What a new contact's lines start with. */
export function usualChoices(side: Side, accounts: Account[], taxCodes: TaxCode[]) {
  return {
    defaultAccountId: accounts.find(({ number, isActive }) => isActive && number === side.usualAccount)?.id ?? null,
    defaultTaxCodeId: taxCodes.find((code) => code.isDefault)?.id ?? null,
  };
}

/**
 * What a document can be for: the active accounts and those `inUse`, but never a control account, whose balance is
 * what the customers or the vendors owe.
 */
export function lineAccounts(accounts: Account[], inUse: (number | null)[] = []): Account[] {
  return accounts.filter((account) => !isControlAccount(account) && (account.isActive || inUse.includes(account.id)));
}

export function parseTerms(text: string): number {
  return requireWholeNumber(text, 'Enter the payment terms as a whole number of days, like 30.', { mostDigits: 9 });
}
