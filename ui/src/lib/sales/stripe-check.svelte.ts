/** Asking Stripe for payments from the invoice list: once, quietly, when there may be some, and then on request. */
import { action } from '$lib/action.svelte';
import type { InvoiceSummary } from '$lib/api/generated/sales';
import { salesApi } from '$lib/api/sales';
import { query, type Query } from '$lib/query.svelte';
import { untrack } from 'svelte';
import { syncNotice } from './stripe';

/** `linked` are the invoices whose payment links are still followed. */
export function stripeCheck(invoices: Query<{ linked: InvoiceSummary[] }>) {
  const settings = query(salesApi.invoiceSettings);
  const connected = $derived(Boolean(settings.value?.stripeKeyHint));
  const ready = $derived(connected && invoices.value !== undefined);
  const checking = action();
  let notice = $state('');

  async function check(quietly: boolean) {
    notice = '';
    const result = await salesApi.syncStripePayments().catch(async (failure) => {
      // What was recorded before the failure stays recorded.
      await invoices.reload();
      if (!quietly) throw failure;
    });
    if (!result) return;
    if (result.recorded > 0) await invoices.reload();
    if (result.recorded > 0 || !quietly) notice = syncNotice(result);
    if (result.skipped.length > 0) throw new Error(result.skipped.join(' '));
  }

  $effect(() => {
    // A link on a paid or voided invoice is followed too, until it has been turned off.
    if (ready) untrack(() => Boolean(invoices.value?.linked.length) && checking.run(() => check(true)));
  });

  return {
    action: checking,
    check: () => check(false),
    get connected() {
      return connected;
    },
    get notice() {
      return notice;
    },
  };
}
