import { coreApi } from '$lib/api/core';
import type { TaxCode } from '$lib/api/generated/gst_hst';
import { hasModule } from '$lib/company/store.svelte';

/** With their rates on the date. A company that doesn't charge GST/HST has none. */
export async function taxCodesOn(date: string): Promise<TaxCode[]> {
  return hasModule('sales_tax') ? coreApi.listTaxCodes(date) : [];
}
