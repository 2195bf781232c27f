import type { Page } from '@playwright/test';
import { blankContact } from '../src/lib/subledger/contacts';
import { choose, expect, test } from './support/app';

const key = 'rk_test_000000000000abcd';
const api = 'api.stripe.com/v1';
const link = 'https://buy.stripe.com/test_4gw5mF0pQ8Zk3Vm000';
/** $100.00 paid through the link. */
const paid = {
  id: 'cs_1',
  payment_link: 'plink_1',
  payment_status: 'paid',
  payment_intent: 'pi_1',
  created: 0,
  amount_total: 10000,
};

test.beforeEach(async ({ app, services }) => {
  await app.openCompany({ modules: ['sales'] });
  await app.call('save_customer', { customer: { ...blankContact, name: 'Bakery' } });
  services.on(`GET ${api}/payment_links`, { body: {} });
  // What Stripe holds for these books beyond the links they follow: nothing, unless a test says so.
  services.on(`GET ${api}/payment_links?active=true`, { body: { data: [] } });
  services.on(`GET ${api}/payment_links/`, { body: { active: true } });
  services.on(`GET ${api}/payment_intents/search`, { body: { data: [] } });
  services.on(`POST ${api}/prices`, { body: { id: 'price_1' } });
  services.on(`POST ${api}/payment_links`, { body: { id: 'plink_1', url: link } });
});

async function enterInvoice(page: Page, button: string, query = '') {
  await page.goto(`/sales/invoices/new?customer=1${query}`);
  await choose(page.getByLabel('Account, line 1'), '4000 · Sales');
  await page.getByLabel('Rate, line 1').fill('100');
  await page.getByRole('button', { name: button }).click();
}

test('Stripe is connected, set up and disconnected', async ({ app, page }) => {
  await page.goto('/settings/invoicing');
  await page.getByLabel('Stripe key').fill('pk_test_1');
  await page.getByRole('button', { name: 'Connect Stripe' }).click();
  await expect(page.getByRole('alert')).toContainText("That's a publishable key.");
  await page.getByLabel('Stripe key').fill(key);
  await page.keyboard.press('Enter');
  await expect(page.getByText('Test mode')).toBeVisible();
  await expect(page.getByLabel('Stripe payments go to')).toHaveValue('1050 · Stripe Clearing');

  // Either card saves both.
  const save = page.getByRole('button', { name: 'Save' }).last();
  await page.getByLabel('Next invoice number').fill('12.5');
  await save.click();
  await expect(page.getByRole('alert')).toHaveText('Enter the next invoice number as a whole number, like 1001.');
  await page.getByLabel('Next invoice number').fill('12');
  await expect(page.getByText('Next: INV-12')).toBeVisible();
  await page.getByLabel('Add a payment link').uncheck();
  await save.click();
  await expect(page.getByRole('status')).toHaveText('Saved.');
  expect(await app.call('invoice_settings')).toMatchObject({ nextNumber: 12, stripeAutoLink: false });

  await enterInvoice(page, 'Post invoice');
  await expect(page.getByRole('button', { name: 'Make payment link' })).toBeVisible();

  await page.goto('/settings/invoicing');
  await page.getByRole('button', { name: 'Disconnect' }).click();
  await expect(page.getByRole('status')).toHaveText('Stripe disconnected.');
  await expect(page.getByLabel('Stripe key')).toBeEmpty();
});

test('a posted invoice gets a link, and its card payment arrives by itself', async ({ app, page, services }) => {
  await app.call('set_stripe_key', { key });
  await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
  await enterInvoice(page, 'Post invoice');
  await page.getByRole('button', { name: 'Copy link' }).click();
  await expect(page.getByRole('status')).toHaveText('Payment link copied.');
  expect(await page.evaluate(() => navigator.clipboard.readText())).toBe(link);
  await page.getByRole('link', { name: 'Print or save PDF' }).click();
  await expect(page.getByRole('img', { name: 'QR code' })).toBeVisible();

  // The automatic check keeps its failure to itself.
  services.on(`GET ${api}/checkout/sessions`, { status: 503, body: {} });
  await page.goto('/sales');
  await expect.poll(() => services.requests.at(-1)).toContain('checkout/sessions');
  const check = page.getByRole('button', { name: 'Check Stripe for payments' });
  await expect(check).toBeEnabled();
  await expect(page.getByRole('alert')).toBeHidden();
  await check.click();
  await expect(page.getByRole('alert')).toContainText("Stripe's service is unavailable.");

  services.on(`GET ${api}/checkout/sessions`, { body: { data: [paid, { ...paid, id: 'cs_2', currency: 'usd' }] } });
  services.on(`GET ${api}/payment_intents/pi_1`, {
    body: { latest_charge: { balance_transaction: { currency: 'cad', fee: 320 } } },
  });
  await page.reload();
  await expect(page.getByRole('status')).toHaveText('Recorded 1 Stripe payment totalling $100.00.');
  await expect(page.getByRole('alert')).toHaveText('Invoice INV-1001: a payment in USD needs to be entered by hand.');
  await expect(page.getByText('No unpaid invoices.')).toBeVisible();
  expect(await app.balances()).toEqual({ 1050: 9680, 4000: -10000, 6160: 320 });
  await check.click();
  await expect(page.getByRole('status')).toHaveText('No new Stripe payments.');
});

test('the list marks an invoice that can be paid online, and a numbered credit note', async ({
  app,
  page,
  services,
}) => {
  await app.call('set_stripe_key', { key });
  services.on(`GET ${api}/checkout/sessions`, { body: { data: [] } });
  await enterInvoice(page, 'Post invoice');
  await expect(page.getByRole('button', { name: 'Copy link' })).toBeVisible();
  await enterInvoice(page, 'Post credit note', '&credit');
  await expect(page.getByRole('heading', { name: /^Credit note / })).toBeVisible();
  await page.goto('/sales');
  await page.getByRole('button', { name: 'All', exact: true }).click();
  await expect(page.getByRole('columnheader').nth(0)).toHaveText('Invoice');
  await expect(page.getByRole('columnheader').nth(1)).toHaveText('Customer');
  const invoice = page.getByRole('row').filter({ hasText: '· Stripe' });
  await expect(invoice.getByText('· Stripe')).toHaveAttribute('title', 'Can be paid online with Stripe');
  await expect(invoice.getByRole('cell').nth(1)).toHaveText('Bakery');
  const credit = page.getByRole('row').filter({ hasText: '· credit note' });
  await expect(credit.getByRole('link', { name: 'Copy' })).toHaveAttribute(
    'title',
    'Start a new credit note from this one',
  );
  await expect(credit).not.toContainText('Stripe');
});

test('a link that fails leaves the invoice posted, to be tried again', async ({ app, page, services }) => {
  await app.call('set_stripe_key', { key });
  await enterInvoice(page, 'Post credit note', '&credit');
  await expect(page.getByRole('button', { name: 'Refund' })).toBeVisible();
  await expect(page.getByRole('alert')).toBeHidden();

  services.on(`POST ${api}/prices`, { status: 429, body: {} });
  await enterInvoice(page, 'Save as draft');
  await page.getByText('Drafts', { exact: true }).click();
  await page.getByRole('link', { name: 'Draft invoice' }).click();
  await page.getByRole('button', { name: 'Post and copy' }).click();
  await expect(page.getByRole('heading', { name: 'Invoice INV-1001' })).toBeVisible();
  await expect(page.getByRole('alert')).toContainText("its Stripe payment link couldn't be made. Try again below.");

  services.on(`POST ${api}/prices`, { body: { id: 'price_1' } });
  await page.getByRole('button', { name: 'Make payment link' }).click();
  await expect(page.getByRole('status')).toHaveText('Payment link made for $100.00.');
  await expect(page.getByRole('alert')).toBeHidden();
});

test('what a link took is recorded when the link is turned off, and the user is told', async ({
  app,
  page,
  services,
}) => {
  await app.call('set_stripe_key', { key });
  await enterInvoice(page, 'Post invoice');
  services.on(`GET ${api}/checkout/sessions`, { body: { data: [paid] } });
  services.on(`GET ${api}/payment_intents/pi_1`, {
    body: { latest_charge: { balance_transaction: { currency: 'cad', fee: 320 } } },
  });

  // Paid by hand as well, before the card payment was found.
  await page.getByRole('link', { name: 'Receive payment' }).click();
  await page.getByRole('button', { name: 'Record payment of $100.00' }).click();
  await expect(
    page.getByText(
      "Invoice INV-1001 was already paid, so a Stripe payment of $100.00 made through its link was recorded as Bakery's unapplied payment.",
    ),
  ).toBeVisible();
  expect((await app.balances())[1100]).toBe(-10000);

  services.on(`GET ${api}/checkout/sessions`, { status: 503, body: {} });
  await enterInvoice(page, 'Post invoice');
  await page.getByRole('button', { name: 'Void' }).click();
  await expect(page.getByText('This was voided.')).toBeVisible();
  await expect(page.getByText("invoice INV-1002 couldn't be checked")).toContainText(
    'Some may not have been recorded yet: Check Stripe for payments on the invoice list asks again.',
  );
});

test('a link that asks for more than is owing is turned off, and one that stays on is said', async ({
  app,
  page,
  services,
}) => {
  await app.call('set_stripe_key', { key });
  services.on(`GET ${api}/checkout/sessions`, { body: { data: [] } });
  await enterInvoice(page, 'Post invoice');
  await page.getByRole('link', { name: 'Receive payment' }).click();
  await page.getByLabel('Payment on invoice INV-1001').fill('40');
  await page.getByRole('button', { name: 'Record payment of $40.00' }).click();
  await expect(page.getByRole('status')).toHaveText(
    "The Stripe payment link of invoice INV-1001 asked for $100.00, more than the $60.00 still owing, so it was turned off. A new link can be made for $60.00 on the invoice's page.",
  );
  await page.goto('/sales/invoices/1');
  await expect(page.getByRole('button', { name: 'Make payment link' })).toBeVisible();

  // The void is done though Stripe didn't turn the link off.
  services.on(`POST ${api}/payment_links/`, { status: 503, body: {} });
  await enterInvoice(page, 'Post invoice');
  await page.getByRole('button', { name: 'Void' }).click();
  await expect(page.getByText('This was voided.')).toBeVisible();
  await expect(page.getByRole('status')).toContainText(
    "The invoice was voided, but its Stripe payment link couldn't be turned off: Stripe's service is unavailable.",
  );
  await expect(page.getByRole('alert')).toBeHidden();
  await expect(page.getByRole('button', { name: 'Void' })).toBeHidden();
  expect((await app.call('get_invoice', { id: 2 })).invoice.status).toBe('voided');

  // The list's own check goes on trying to turn it off.
  const asked = services.requests.length;
  await page.goto('/sales');
  await expect.poll(() => services.requests.slice(asked)).toContain(`POST ${api}/payment_links/plink_1`);
});

test('a card payment whose invoice no longer wants it waits on the payments screen until it is recorded', async ({
  app,
  page,
  services,
}) => {
  await app.call('set_stripe_key', { key });
  let booksId = '';
  services.on(`POST ${api}/payment_links`, (body) => {
    booksId = new URLSearchParams(body).get('metadata[books_id]') ?? booksId;
    return { body: { id: 'plink_1', url: link } };
  });
  await enterInvoice(page, 'Post invoice');
  await expect(page.getByRole('button', { name: 'Copy link' })).toBeVisible();
  await app.call('void_invoice', { id: 1 });

  // The customer paid just before the void, and Stripe lists the payment a little later.
  const intent = {
    id: 'pi_1',
    status: 'succeeded',
    created: 1773144000,
    amount_received: 10000,
    currency: 'cad',
    metadata: {
      books_id: booksId,
      invoice_id: '1',
      invoice_number: 'INV-1001',
      customer_id: '1',
      customer_name: 'Bakery',
    },
    latest_charge: { balance_transaction: { fee: 320, currency: 'cad' } },
  };
  services.on(`GET ${api}/checkout/sessions`, { body: { data: [] } });
  services.on(`GET ${api}/checkout/sessions?payment_intent=pi_1`, {
    body: { data: [{ id: 'cs_1', payment_intent: 'pi_1' }] },
  });
  services.on(`GET ${api}/payment_intents/pi_1`, { body: intent });
  services.on(`GET ${api}/payment_intents/search`, { body: { data: [intent] } });

  await page.goto('/sales/payments');
  const waiting = page.getByRole('row', { name: /^March 10, 2026 INV-1001 Bakery .* \$100\.00 Record$/ });
  await expect(waiting).toBeVisible();
  await expect(page.getByLabel('Customer for the payment of $100.00')).toHaveValue('Bakery');
  await waiting.getByRole('button', { name: 'Record' }).click();
  await expect(page.getByRole('heading', { name: 'Card payments waiting to be recorded' })).toBeHidden();
  await expect(page.getByRole('row', { name: 'March 10, 2026 Bakery Stripe Clearing Stripe $100.00' })).toBeVisible();
  expect(await app.balances()).toMatchObject({ 1050: 9680, 1100: -10000, 6160: 320 });
});
