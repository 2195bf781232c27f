/** Links that lead out of the program. What goes into them comes from the books, so none of it is trusted. */
import type { CustomerStatement, InvoiceSummary } from '$lib/api/generated/sales';
import { formatLongDate } from '$lib/dates';
import { formatMoney } from '$lib/money';
import { documentTitle, paymentLink } from './invoices';

export function isWebAddress(address: string): boolean {
  return /^https?:\/\//i.test(address);
}

/** A new e-mail to a customer. */
export interface Mail {
  to: string;
  subject: string;
  body: string;
}

function mail(address: string | null, subject: string, paragraphs: string[]): Mail {
  return { to: address ?? '', subject, body: ['Hello,', ...paragraphs, 'Thank you!'].join('\n\n') };
}

export function mailLink({ to, subject, body }: Mail): string {
  const recipient = encodeURIComponent(to).replace('%40', '@');
  return `mailto:${recipient}?subject=${encodeURIComponent(subject)}&body=${encodeURIComponent(body)}`;
}

export function invoiceMail(invoice: InvoiceSummary): Mail {
  const { isCredit, totalCents, balanceCents, dueDate, memo } = invoice;
  const title = documentTitle(invoice);
  const terms = isCredit
    ? `${formatMoney(totalCents)}, credited to your account`
    : `${formatMoney(balanceCents || totalCents)}, due ${formatLongDate(dueDate)}`;
  const link = paymentLink(invoice);
  return mail(invoice.customerEmail, memo ? `${title} · ${memo}` : title, [
    `Please find attached ${title.toLowerCase()} for ${terms}.`,
    ...(link ? [`You can pay online by card here: ${link}`] : []),
  ]);
}

function balanceSentence(cents: number): string {
  if (cents > 0) return `The balance owing is ${formatMoney(cents)}.`;
  return cents < 0 ? `You have a credit of ${formatMoney(-cents)} with us.` : 'Your account is paid up — thank you.';
}

export function statementMail({ customer, from, to, closingBalanceCents }: CustomerStatement, companyName: string) {
  return mail(customer.email, `Statement from ${companyName} · ${formatLongDate(to)}`, [
    `Please find attached your statement for ${formatLongDate(from)} to ${formatLongDate(to)}. ${balanceSentence(closingBalanceCents)}`,
  ]);
}
