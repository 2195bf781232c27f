/** An invoice while it is being typed, with what its customer and its date fill in. */
import { coreApi } from '$lib/api/core';
import type { InvoiceDetail, InvoiceInput } from '$lib/api/generated/sales';
import { salesApi } from '$lib/api/sales';
import { hasModule } from '$lib/company/store.svelte';
import { addDays, todayIso } from '$lib/dates';
import { query } from '$lib/query.svelte';
import { blankContact, usualChoices } from '$lib/subledger/contacts';
import { receivables } from '$lib/subledger/sides';
import { taxCodesOn } from '$lib/subledger/tax-codes';
import { untrack } from 'svelte';
import { isBlank, newRow, rowFromLine, toLines } from './invoice-rows';

export interface InvoiceStart {
  /** The draft being edited, or the document being copied. */
  source?: InvoiceDetail | null;
  editing?: boolean;
  customerId?: number | null;
  isCredit?: boolean;
}

export function invoiceForm({ source, editing = false, ...start }: InvoiceStart) {
  const firstCustomerId = source?.invoice.customerId ?? start.customerId ?? null;
  const draft = editing ? source?.invoice : undefined;
  const chargesTax = hasModule('sales_tax');
  const fields = $state({
    customerId: firstCustomerId as number | null | 'new',
    isCredit: source?.invoice.isCredit ?? start.isCredit ?? false,
    invoiceDate: source?.invoice.invoiceDate ?? todayIso(),
    dueDate: draft?.dueDate ?? todayIso(),
    dueDateTyped: editing,
    memo: source?.invoice.memo ?? '',
    rows: source?.lines.length ? source.lines.map((line) => rowFromLine(line, chargesTax)) : [newRow()],
  });

  const customers = query(() => salesApi.listCustomers(todayIso()));
  const accounts = query(coreApi.listAccounts);
  const taxCodes = query(() => taxCodesOn(fields.invoiceDate || todayIso()));
  const record = query(async () =>
    typeof fields.customerId === 'number' ? salesApi.getCustomer(fields.customerId) : null,
  );

  const customer = $derived(record.value?.id === fields.customerId ? record.value : null);
  const usual = $derived(usualChoices(receivables, accounts.value ?? [], taxCodes.value ?? []));
  const defaults = $derived({
    accountId: customer?.defaultAccountId ?? usual.defaultAccountId,
    taxCodeId: chargesTax ? (customer?.defaultTaxCodeId ?? usual.defaultTaxCodeId) : null,
  });

  $effect(() => {
    // An invoice date being retyped leaves the due date where it was until there is a date again.
    if (customer && !fields.dueDateTyped && fields.invoiceDate) {
      fields.dueDate = addDays(fields.invoiceDate, customer.termsDays);
    }
  });

  $effect(() => {
    if (!customer) return;
    untrack(() => {
      for (const row of fields.rows.filter(isBlank)) {
        row.accountId = customer.defaultAccountId ?? row.accountId;
        row.taxCodeId = defaults.taxCodeId;
      }
    });
  });

  $effect(() => {
    const { accountId, taxCodeId } = defaults;
    untrack(() => {
      for (const row of fields.rows.filter(isBlank)) {
        row.accountId ??= accountId;
        row.taxCodeId ??= taxCodeId;
      }
    });
  });

  return {
    fields,
    get customers() {
      return customers.value?.filter(({ id, isActive }) => isActive || id === firstCustomerId) ?? [];
    },
    get accounts() {
      return accounts.value ?? [];
    },
    get taxCodes() {
      return taxCodes.value ?? [];
    },
    get defaults() {
      return defaults;
    },
    get loadError() {
      return customers.error || accounts.error || taxCodes.error || record.error;
    },
    /** How the due date came about, while the customer's terms decide it. */
    get terms() {
      if (!customer || fields.dueDateTyped) return undefined;
      return customer.termsDays === 0 ? 'Due on receipt' : `${customer.termsDays} days after the invoice date`;
    },

    async addCustomer(name: string): Promise<void> {
      const id = await salesApi.saveCustomer({ ...blankContact, ...usual, name });
      await customers.reload();
      fields.customerId = id;
    },

    toInput(): InvoiceInput {
      const { customerId, invoiceDate, isCredit, memo } = fields;
      if (typeof customerId !== 'number') throw new Error('Choose the customer.');
      const dueDate = isCredit ? invoiceDate : fields.dueDate;
      return { id: draft?.id ?? null, customerId, invoiceDate, dueDate, memo, isCredit, lines: toLines(fields.rows) };
    },
  };
}
