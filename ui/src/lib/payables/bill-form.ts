/** What the bill form starts from, and the record that it makes. */
import { coreApi } from '$lib/api/core';
import type { TaxCode } from '$lib/api/generated/gst_hst';
import type { BillDetail, BillInput } from '$lib/api/generated/payables';
import { inventoryApi } from '$lib/api/inventory';
import { payablesApi } from '$lib/api/payables';
import { hasModule } from '$lib/company/store.svelte';
import { todayIso } from '$lib/dates';
import { taxCodesOn } from '$lib/subledger/tax-codes';
import { newRow, rowsFromLines, toLines } from './bill-rows';

export interface BillStart {
  /** The bill being edited, or else the one being copied. */
  source: BillDetail | null;
  editing?: boolean;
  vendorId?: number | null;
  isCredit?: boolean;
}

export async function loadChoices({ source }: BillStart) {
  const [vendors, accounts, items, taxCodes] = await Promise.all([
    payablesApi.listVendors(todayIso()),
    coreApi.listAccounts(),
    hasModule('inventory') ? inventoryApi.listItems() : [],
    taxCodesOn(source?.bill.billDate ?? todayIso()),
  ]);
  return { vendors, accounts, items, taxCodes };
}

export type BillChoices = Awaited<ReturnType<typeof loadChoices>>;

export function startingForm({ source, editing, vendorId = null, isCredit = false }: BillStart, taxCodes: TaxCode[]) {
  const edited = editing ? source?.bill : undefined;
  // A posted bill keeps its tax and items while their module is off. The back end then refuses the change, where
  // leaving them out would quietly alter the books.
  const isPosted = edited?.status === 'posted';
  const keep = { tax: isPosted || hasModule('sales_tax'), items: isPosted || hasModule('inventory') };
  return {
    id: edited?.id ?? null,
    isCredit: source?.bill.isCredit ?? isCredit,
    vendorId: source?.bill.vendorId ?? vendorId,
    billNumber: edited?.billNumber ?? '',
    billDate: source?.bill.billDate ?? todayIso(),
    /** Null while it follows from the vendor's terms. */
    typedDueDate: edited?.dueDate ?? null,
    memo: source?.bill.memo ?? '',
    rows: source?.lines.length
      ? rowsFromLines(source.lines, taxCodes, keep)
      : [newRow({ accountId: null, taxCodeId: null })],
  };
}

export function toBill(form: ReturnType<typeof startingForm>, dueDate: string): BillInput {
  const { id, vendorId, isCredit, billNumber, billDate, memo, rows } = form;
  if (vendorId === null) throw new Error('Choose the vendor.');
  return {
    id,
    vendorId,
    isCredit,
    billNumber,
    billDate,
    dueDate: isCredit ? billDate : dueDate,
    memo,
    lines: toLines(rows),
  };
}
