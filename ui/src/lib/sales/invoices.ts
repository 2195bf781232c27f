/** How invoices and credit notes are named, added up and filtered on the screens. */
import type { CustomerPaymentSummary, InvoiceSummary } from '$lib/api/generated/sales';
import type { Tone } from '$lib/components/types';
import { formatLongDate } from '$lib/dates';
import { sum } from '$lib/money';

export const kindWord = (isCredit: boolean) => (isCredit ? 'Credit note' : 'Invoice');
export const kindNoun = (isCredit: boolean) => kindWord(isCredit).toLowerCase();

export function documentTitle({ isCredit, invoiceNumber }: InvoiceSummary): string {
  return invoiceNumber ? `${kindWord(isCredit)} ${invoiceNumber}` : `Draft ${kindNoun(isCredit)}`;
}

/** A credit note is stored with positive amounts, and listed with negative ones. */
export function signed({ isCredit }: InvoiceSummary, cents: number): number {
  return isCredit ? -cents : cents;
}

export function formatQuantity(hundredths: number): string {
  return (hundredths / 100).toLocaleString('en-CA', { maximumFractionDigits: 2 });
}

export function isOverdue({ isCredit, balanceCents, dueDate }: InvoiceSummary, today: string): boolean {
  return !isCredit && balanceCents > 0 && dueDate < today;
}

export function standing(invoice: InvoiceSummary, today: string): [label: string, tone: Tone] {
  const { status, isCredit, balanceCents, paidCents } = invoice;
  if (status === 'draft') return ['Draft', 'warning'];
  if (status === 'voided') return ['Voided', 'neutral'];
  if (balanceCents === 0) return [isCredit ? 'Used' : 'Paid', 'success'];
  if (isCredit) return [paidCents > 0 ? 'Part used' : 'Not yet used', 'info'];
  const due = formatLongDate(invoice.dueDate);
  if (isOverdue(invoice, today)) return [`Overdue since ${due}`, 'danger'];
  return [paidCents > 0 ? `Part paid · due ${due}` : `Due ${due}`, 'info'];
}

export function byDueDate(invoices: InvoiceSummary[]): InvoiceSummary[] {
  return [...invoices].sort((a, b) => Number(a.dueDate > b.dueDate) - Number(a.dueDate < b.dueDate));
}

export const filters = {
  Unpaid: (all: InvoiceSummary[]) => byDueDate(all.filter(({ balanceCents }) => balanceCents !== 0)),
  Drafts: (all: InvoiceSummary[]) => all.filter(({ status }) => status === 'draft'),
  Paid: (all: InvoiceSummary[]) => all.filter(({ status, balanceCents }) => status === 'posted' && balanceCents === 0),
  All: (all: InvoiceSummary[]) => all,
};

export function totalOwing(invoices: InvoiceSummary[]): number {
  return sum(invoices, (invoice) => signed(invoice, invoice.balanceCents));
}

/** A refund counts once the payment that it paid back has been voided: the customer has had that money for nothing. */
export function customerBalance(invoices: InvoiceSummary[], payments: CustomerPaymentSummary[]) {
  const owing = sum(invoices, ({ isCredit, balanceCents }) => (isCredit ? 0 : balanceCents));
  const refunds = sum(payments, ({ isRefund, unappliedCents }) => (isRefund ? unappliedCents : 0));
  const credits =
    sum(invoices, ({ isCredit, balanceCents }) => (isCredit ? balanceCents : 0)) +
    sum(payments, ({ isRefund, unappliedCents }) => (isRefund ? 0 : unappliedCents));
  return { owing, refunds, credits, total: owing + refunds - credits };
}

/** The Stripe link, while there is something to pay with it. */
export function paymentLink({ stripeLinkUrl, balanceCents }: InvoiceSummary): string | null {
  return balanceCents > 0 ? stripeLinkUrl : null;
}
