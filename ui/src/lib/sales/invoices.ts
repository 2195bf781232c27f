/** How invoices and credit notes are named and added up on the screens. */
import type { CustomerPaymentSummary, InvoiceSummary } from '$lib/api/generated/sales';
import { sum } from '$lib/money';
import { chargeStanding, type ListedCharge, type Standing } from '$lib/subledger/charges';

export const kindWord = (isCredit: boolean) => (isCredit ? 'Credit note' : 'Invoice');
export const kindNoun = (isCredit: boolean) => kindWord(isCredit).toLowerCase();

export function documentTitle({ isCredit, invoiceNumber }: InvoiceSummary): string {
  return invoiceNumber ? `${kindWord(isCredit)} ${invoiceNumber}` : `Draft ${kindNoun(isCredit)}`;
}

export function formatQuantity(hundredths: number): string {
  return (hundredths / 100).toLocaleString('en-CA', { maximumFractionDigits: 2 });
}

export function standing(invoice: InvoiceSummary, today: string): Standing {
  const partly = invoice.paidCents > 0 ? 'Part used' : 'Not yet used';
  return chargeStanding(invoice, today, invoice.balanceCents === 0 ? 'Used' : partly);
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

/** A draft goes by its kind, and a credit note with a number says what it is. */
export function listedInvoice(invoice: InvoiceSummary, today: string): ListedCharge {
  const { invoiceNumber, isCredit } = invoice;
  return {
    ...invoice,
    contactId: invoice.customerId,
    contactName: invoice.customerName,
    date: invoice.invoiceDate,
    name: invoiceNumber ?? documentTitle(invoice),
    notes: [
      ...(isCredit && invoiceNumber ? [{ text: 'credit note' }] : []),
      ...(paymentLink(invoice) ? [{ text: 'Stripe', title: 'Can be paid online with Stripe' }] : []),
    ],
    copyable: true,
    standing: standing(invoice, today),
  };
}
