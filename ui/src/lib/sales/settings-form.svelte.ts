/** The invoicing settings while they are edited. Both cards share the fields, and each has its own messages. */
import { action } from '$lib/action.svelte';
import type { Account } from '$lib/api/generated/ledger';
import type { InvoiceSettings } from '$lib/api/generated/sales';
import { salesApi } from '$lib/api/sales';
import { activeAccounts } from '$lib/ledger/accounts';
import { query } from '$lib/query.svelte';
import { requireWholeNumber } from '$lib/text';

function fieldsOf({ stripeKeyHint, stripeTestMode, notes, nextNumber, ...editable }: InvoiceSettings) {
  return { ...editable, nextNumber: String(nextNumber) };
}

function parseNextNumber(text: string): number {
  return requireWholeNumber(text, 'Enter the next invoice number as a whole number, like 1001.', { mostDigits: 15 });
}

export function settingsForm(loaded: InvoiceSettings) {
  const accounts = query(activeAccounts);
  const newCard = () => ({ action: action(), notice: '' });

  const form = $state({
    stored: loaded,
    fields: fieldsOf(loaded),
    invoicesCard: newCard(),
    stripeCard: newCard(),
    accounts,

    get busy(): boolean {
      return form.invoicesCard.action.busy || form.stripeCard.action.busy;
    },

    accountsOfType(wanted: Account['type']): Account[] {
      return accounts.value?.filter(({ type }) => type === wanted) ?? [];
    },

    save(card: { notice: string }) {
      return change(card, 'Saved.', () =>
        salesApi.saveInvoiceSettings({ ...form.fields, nextNumber: parseNextNumber(form.fields.nextNumber) }),
      );
    },

    connect(key: string) {
      return change(
        form.stripeCard,
        ({ notes }) => ['Connected. New invoices will get a payment link when they are posted.', ...notes].join(' '),
        async () => {
          const settings = await salesApi.setStripeKey(key);
          // Connecting may have added Stripe Clearing.
          await accounts.reload();
          return settings;
        },
      );
    },

    disconnect() {
      return change(form.stripeCard, 'Stripe disconnected.', salesApi.clearStripeKey);
    },
  });

  /** The notice is said once the command has answered, and may tell what its answer says. */
  async function change(
    card: { notice: string },
    notice: string | ((settings: InvoiceSettings) => string),
    command: () => Promise<InvoiceSettings>,
  ) {
    card.notice = '';
    form.stored = await command();
    form.fields = fieldsOf(form.stored);
    card.notice = typeof notice === 'string' ? notice : notice(form.stored);
  }

  return form;
}

export type SettingsForm = ReturnType<typeof settingsForm>;
