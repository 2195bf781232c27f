/** Sets up vendors and bills behind the page's back, in a browser or in the real window. */
import type { BillInput, BillLineInput, Vendor } from '$lib/api/generated/payables';
import { blankContact } from '../../src/lib/subledger/contacts';
import type { App } from './app';

type Books = Pick<App, 'call'>;

export function addVendor(books: Books, vendor: Partial<Vendor> = {}): Promise<number> {
  const blank = { ...blankContact, name: 'Northern Supply', accountNumber: null, taxNumber: null };
  return books.call('save_vendor', { vendor: { ...blank, ...vendor } });
}

/** One line of Purchases, from the first vendor unless `bill` says otherwise. */
export async function postBill(
  books: Books,
  amountCents: number,
  bill: Partial<BillInput> = {},
  line: Partial<BillLineInput> = {},
): Promise<number> {
  const accountId = (await books.call('list_accounts')).find(({ number }) => number === '5000')!.id;
  const unset = {
    description: '',
    quantity: null,
    unitPriceCents: null,
    taxCodeId: null,
    taxCents: null,
    itemId: null,
  };
  const dates = { billDate: '2026-05-01', dueDate: '2026-05-31' };
  const lines = [{ ...unset, accountId, amountCents, ...line }];
  return books.call('save_bill', {
    bill: { id: null, vendorId: 1, billNumber: null, memo: '', isCredit: false, ...dates, lines, ...bill },
    post: true,
  });
}
