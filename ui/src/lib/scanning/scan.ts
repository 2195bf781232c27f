/** Has an invoice read, and gathers what the user may choose from while checking it. */
import { coreApi } from '$lib/api/core';
import type { Attachment } from '$lib/api/generated/payables';
import { inventoryApi } from '$lib/api/inventory';
import { payablesApi } from '$lib/api/payables';
import { scanningApi } from '$lib/api/scanning';
import { hasModule } from '$lib/company/store.svelte';
import { todayIso } from '$lib/dates';
import { lineAccounts } from '$lib/subledger/contacts';
import { taxCodesOn } from '$lib/subledger/tax-codes';

export async function readInvoice(invoice: Attachment) {
  const [review, vendors, accounts] = await Promise.all([
    scanningApi.scanInvoice(invoice, todayIso()),
    payablesApi.listVendors(todayIso()),
    coreApi.listAccounts(),
  ]);
  const [items, taxCodes] = await Promise.all([
    hasModule('inventory') ? inventoryApi.listItems() : [],
    taxCodesOn(review.billDate),
  ]);
  return {
    invoice,
    review,
    vendors: vendors.filter(({ id, isActive }) => isActive || id === review.vendor.existingId),
    accounts: lineAccounts(accounts),
    items: items.filter(({ id, isActive }) => isActive || review.lines.some((line) => line.existingItemId === id)),
    taxCodes,
  };
}

export type Scan = Awaited<ReturnType<typeof readInvoice>>;
