import { coreApi } from '$lib/api/core';
import type { TaxCode } from '$lib/api/generated/gst_hst';
import { hasModule } from '$lib/company/store.svelte';

/** With their rates on the date. A company that doesn't charge GST/HST has none. */
export async function taxCodesOn(date: string): Promise<TaxCode[]> {
  return hasModule('sales_tax') ? coreApi.listTaxCodes(date) : [];
}

/** The refusal of a document dated where its tax codes have no rate yet, which its date says. */
export const rateUnknown = /^No GST\/HST rate is known on/;
