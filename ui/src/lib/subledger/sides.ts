/** Receivables and payables share their screens. A side holds the addresses and the words that differ. */
import type { Kind } from '$lib/api/generated/subledger';

export interface Side {
  charge: 'invoice' | 'bill';
  contact: 'customer' | 'vendor';
  controlAccount: { number: string; name: string };
  /** The account that a new contact's documents start with. */
  usualAccount: string;
  /** Before a document's number. */
  numberMark: string;
  /** The aging is at `home`/aging, and the opening balances at `home`/opening. */
  paths: { home: string; charges: string; payments: string; contacts: string };
}

export const receivables: Side = {
  charge: 'invoice',
  contact: 'customer',
  controlAccount: { number: '1100', name: 'Accounts Receivable' },
  usualAccount: '4000',
  numberMark: '',
  paths: { home: '/sales', charges: '/sales/invoices', payments: '/sales/payments', contacts: '/sales/customers' },
};

export const payables: Side = {
  charge: 'bill',
  contact: 'vendor',
  controlAccount: { number: '2000', name: 'Accounts Payable' },
  usualAccount: '5000',
  numberMark: '#',
  paths: {
    home: '/payables',
    charges: '/payables/bills',
    payments: '/payables/payments',
    contacts: '/payables/vendors',
  },
};

export const kindLabels: Record<Kind, string> = {
  invoice: 'Invoice',
  bill: 'Bill',
  credit: 'Credit note',
  payment: 'Payment',
  refund: 'Refund',
};

export const contactLabels = { customer: 'Customer', vendor: 'Vendor' };

export function documentHref({ paths }: Side, kind: Kind, id: number): string {
  return `${kind === 'payment' || kind === 'refund' ? paths.payments : paths.charges}/${id}`;
}

/** An invoice or a bill under a heading that says which: by its number, or else by its date. */
export function chargeName(side: Side, { number, date }: { number: string | null; date: string }): string {
  return number ? side.numberMark + number : `dated ${date}`;
}
