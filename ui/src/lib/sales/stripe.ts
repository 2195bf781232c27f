/** What the screens do about Stripe by themselves, and how they report it. */
import type { StripeSyncResult } from '$lib/api/generated/sales';
import { salesApi } from '$lib/api/sales';
import { formatMoney } from '$lib/money';
import { countOf } from '$lib/text';

/** For an invoice that was just posted. Never rejects: false when the settings ask for a link and none was made. */
export async function makeAutomaticLink(invoiceId: number): Promise<boolean> {
  const settings = await salesApi.invoiceSettings().catch(() => null);
  if (!settings?.stripeKeyHint || !settings.stripeAutoLink) return true;
  return salesApi.createPaymentLink(invoiceId).then(
    () => true,
    () => false,
  );
}

// Not in the page's history, where going back would show the failure again.
let paymentLinkFailed = false;

/** Leaves word for the invoice page that opens next. */
export function markPaymentLinkFailed(): void {
  paymentLinkFailed = true;
}

/** The failure to show on arriving, if there is one. It is given once. */
export function takePaymentLinkFailure(): string {
  const failed = paymentLinkFailed;
  paymentLinkFailed = false;
  return failed ? "The invoice was posted, but its Stripe payment link couldn't be made. Try again below." : '';
}

let foundAtStripe: string[] = [];

/** Leaves the sentences of a command that turned payment links off for the page that opens next. */
export function leaveStripeNotes(notes: string[]): void {
  foundAtStripe = notes;
}

/** What was left, once. */
export function takeStripeNotes(): string {
  const notes = foundAtStripe.join(' ');
  foundAtStripe = [];
  return notes;
}

export function syncNotice({ recorded, totalCents, unmatched }: StripeSyncResult): string {
  const said =
    recorded > 0
      ? `Recorded ${countOf(recorded, 'Stripe payment')} totalling ${formatMoney(totalCents)}.`
      : 'No new Stripe payments.';
  return unmatched.length > 0
    ? `${said} ${countOf(unmatched.length, 'card payment')} for invoices that no longer owe them ${unmatched.length === 1 ? 'waits' : 'wait'} on Payments Received.`
    : said;
}
