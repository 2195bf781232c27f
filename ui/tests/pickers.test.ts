import type { Locator, Page } from '@playwright/test';
import { blankContact } from '../src/lib/subledger/contacts';
import { choose, expect, test } from './support/app';

test.beforeEach(({ app }) => app.openCompany({ province: 'NS' }));

const contact = (name: string) => ({ ...blankContact, name, accountNumber: null, taxNumber: null });

/** Every way of saving a bill or an invoice, by keyboard and by mouse. */
const savers: [string, (page: Page) => Promise<void>][] = [
  ['Ctrl+Enter', (page) => page.keyboard.press('Control+Enter')],
  ['its post button', (page) => page.getByRole('button', { name: /^Post (bill|invoice)/ }).click()],
  ['Save as draft', (page) => page.getByRole('button', { name: 'Save as draft' }).click()],
  ['Post and copy', (page) => page.getByRole('button', { name: 'Post and copy' }).click()],
];

/** Each way of saving is refused, with the cursor put back in the picker, which still shows what was typed. */
async function refusedByEvery(page: Page, picker: Locator, typed: string) {
  await picker.fill(typed);
  await expect(page.getByText(`Nothing matches “${typed}”.`)).toBeVisible();
  for (const [way, save] of savers) {
    await save(page);
    await expect(picker, way).toBeFocused();
    await expect(picker, way).toHaveValue(typed);
    await expect(picker, way).toHaveAttribute('aria-invalid', 'true');
  }
}

test('a bill saves the account that its line shows, by every button and key', async ({ app, page }) => {
  await app.call('save_vendor', { vendor: contact('Northern Supply') });
  await page.goto('/payables/bills/new');
  await choose(page.getByLabel('Vendor', { exact: true }), 'north');
  const account = page.getByLabel('Account, line 1');
  await choose(account, '5000');
  await page.getByLabel('Amount, line 1').fill('100');

  await refusedByEvery(page, account, '6400');
  expect(await app.call('list_bills')).toEqual([]);

  // Typed text with a marked match is that match, though it was never confirmed with Enter.
  await account.fill('rent');
  await page.keyboard.press('Control+Enter');
  await expect(page.getByRole('heading', { name: /^Bill/ })).toBeVisible();
  const [posted] = await app.call('list_bills');
  expect((await app.call('get_bill', { id: posted!.id })).lines[0]!.accountNumber).toBe('6100');

  await page.goto('/payables/bills/new');
  await choose(page.getByLabel('Vendor', { exact: true }), 'north');
  await choose(account, '5000');
  await page.getByLabel('Amount, line 1').fill('40');
  await account.fill('util');
  await page.getByRole('button', { name: 'Save as draft' }).click();
  await expect(page).toHaveURL(/\/payables$/);
  const draft = (await app.call('list_bills')).find(({ status }) => status === 'draft')!;
  expect((await app.call('get_bill', { id: draft.id })).lines[0]!.accountNumber).toBe('6110');
});

test('an invoice goes to the customer that its box shows, or adds the one typed', async ({ app, page }) => {
  await app.call('save_customer', { customer: contact('Halifax Harbour Tours') });
  await page.goto('/sales/invoices/new');
  const customer = page.getByLabel('Customer', { exact: true });
  await choose(customer, 'harbour');
  await page.getByLabel('Rate, line 1').fill('85');

  await refusedByEvery(page, customer, 'Dartmuoth');
  expect(await app.call('list_invoices')).toEqual([]);

  // Adding a customer stays on offer for a name that isn't one yet, and starts from it.
  await customer.focus();
  await page.keyboard.press('ArrowDown');
  await expect(page.getByRole('listbox').getByRole('option')).toHaveText(['+ Add a new customer…']);
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  const name = page.getByLabel("New customer's name");
  await expect(name).toBeFocused();
  await expect(name).toHaveValue('Dartmuoth');
});

test('a choice typed while its options are still on their way is the one saved, as the box shows it', async ({
  app,
  page,
}) => {
  await app.call('save_customer', { customer: contact('Bakery') });
  const release = app.holdReply('list_accounts');
  await page.goto('/sales/invoices/new?customer=1');
  const account = page.getByLabel('Account, line 1');
  await choose(account, '4000 · Sales');
  await page.getByLabel('Rate, line 1').fill('100');
  release();
  await expect(page.getByText('Nothing matches')).toBeHidden();
  await expect(account).toHaveValue('4000 · Sales');

  await page.getByRole('button', { name: 'Post invoice' }).click();
  await expect(page.getByRole('heading', { name: 'Invoice INV-1001' })).toBeVisible();
  const [{ id }] = await app.call('list_invoices');
  expect((await app.call('get_invoice', { id })).lines.map(({ accountNumber }) => accountNumber)).toEqual(['4000']);
});

test('what is typed into a box whose choice the page fills in under the cursor replaces that choice', async ({
  app,
  page,
}) => {
  await app.call('save_vendor', {
    vendor: { ...contact('Northern Supply'), defaultAccountId: await app.account('5000') },
  });
  await page.goto('/payables/bills/new');
  await page.getByLabel('Vendor', { exact: true }).fill('north');
  // The vendor's usual account reaches the line only once the cursor is in its account box.
  const release = app.holdReply('get_vendor');
  await page.keyboard.press('Tab');
  const account = page.getByLabel('Account, line 1');
  await account.focus();
  release();
  await expect(account).toHaveValue('5000 · Purchases');
  await page.keyboard.type('6110');
  await expect(account).toHaveValue('6110');
  await page.keyboard.press('Tab');
  await expect(account).toHaveValue('6110 · Utilities');
});

test('a vendor saves the usual account that its box shows', async ({ app, page }) => {
  await page.goto('/payables/vendors/new');
  await page.getByLabel('Name', { exact: true }).fill('Harbour Hydro');
  const usual = page.getByLabel('Usual account');
  await choose(usual, 'util');
  await usual.fill('rent');
  await page.keyboard.press('Control+Enter');
  await expect.poll(async () => (await app.call('list_vendors', { today: '2026-06-15' })).length).toBe(1);
  const [saved] = await app.call('list_vendors', { today: '2026-06-15' });
  const vendor = await app.call('get_vendor', { id: saved!.id });
  expect(vendor.defaultAccountId).toBe(await app.account('6100'));
});

test('only a click, or Enter or Tab after typing or the arrows, chooses', async ({ page }) => {
  await page.goto('/journal/new');
  const account = page.getByLabel('Account, line 1');
  const list = page.getByRole('listbox');
  await choose(account, '6100');

  // The pointer passing over an option marks nothing: leaving keeps what was chosen.
  await account.click();
  await list.getByRole('option', { name: '4100 · Sales Returns & Allowances' }).hover();
  await page.getByLabel('Memo').click();
  await expect(account).toHaveValue('6100 · Rent');
  await account.focus();
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  await page.getByLabel('Memo').click();
  await expect(account).toHaveValue('6100 · Rent');

  // Arrows then Tab choose; so does a click.
  await account.focus();
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Tab');
  await expect(account).toHaveValue('6110 · Utilities');
  await account.click();
  await list.getByRole('option', { name: '4100 · Sales Returns & Allowances' }).click();
  await expect(account).toHaveValue('4100 · Sales Returns & Allowances');

  // An emptied box marks choosing nothing, and the arrows and Enter move on from there and choose.
  await account.focus();
  await page.keyboard.press('Backspace');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  await expect(account).not.toHaveValue('');
  const first = await account.inputValue();
  await expect(list).toBeHidden();
  await page.keyboard.press('ArrowDown');
  await expect(list.locator('[role=option].active')).toHaveText(first);
});

test('typing matches as a bookkeeper means it', async ({ app, page }) => {
  await app.call('save_vendor', { vendor: contact('Café Soleil') });
  await app.call('save_vendor', { vendor: contact('Fournitures énergie NS') });
  await page.goto('/payables/bills/new');
  const vendor = page.getByLabel('Vendor', { exact: true });
  const list = page.getByRole('listbox');
  const marked = list.locator('[role=option].active');
  await vendor.fill('cafe');
  await expect(marked).toHaveText('Café Soleil');
  await vendor.fill('ener');
  await expect(marked).toHaveText('Fournitures énergie NS');
  await page.keyboard.press('Enter');

  // Digits are the start of an account number.
  const account = page.getByLabel('Account, line 1');
  await account.fill('520');
  await expect(page.getByText('Account, line 1: Nothing matches “520”.')).toBeVisible();
  await account.fill('600');
  await expect(list.getByRole('option')).not.toContainText(['1600']);
  await expect(marked).toHaveText('6000 · Wages & Salaries');
  await page.keyboard.press('Enter');

  // A click into the box selects its text, so what is typed replaces it.
  await page.getByLabel('Memo').click();
  await account.click();
  await page.keyboard.type('6100');
  await expect(account).toHaveValue('6100');
  await page.keyboard.press('Enter');
  await expect(account).toHaveValue('6100 · Rent');
});

test('a typed name marks the option whose name starts with it, whatever number or code stands before it', async ({
  app,
  page,
}) => {
  await app.call('set_modules', { modules: ['purchases', 'inventory'] });
  await app.call('save_vendor', { vendor: contact('Northern Supply') });
  for (const [number, name, type] of [
    ['1310', 'Prepaid Insurance', 'asset'],
    ['4910', 'Interest Income', 'revenue'],
  ])
    await app.call('create_account', { account: { number, name, type, gifiCode: null } });
  for (const [sku, name] of [
    ['A-1', 'Arctic boots'],
    ['Z-9', 'Boots, steel toe'],
  ])
    await app.call('save_inventory_item', {
      item: { id: null, sku, name, category: null, accountId: null, isActive: true },
    });
  await page.goto('/payables/bills/new');
  const marked = (picker: Locator) =>
    picker.evaluate((box) =>
      document.getElementById(box.getAttribute('aria-activedescendant') ?? '')?.textContent?.trim(),
    );

  for (const [label, typed, first] of [
    ['Account, line 1', 'amort', '6220 · Amortization'],
    ['Account, line 1', 'insur', '6130 · Insurance'],
    ['Account, line 1', 'employer', '6010 · Employer CPP Expense'],
    ['Account, line 1', 'fixtures', '1500 · Furniture & Fixtures'],
    ['Account, line 1', '61', '6100 · Rent'],
    ['Account, line 1', 'prepaid i', '1310 · Prepaid Insurance'],
    ['Item, line 1', 'boot', 'Z-9 · Boots, steel toe'],
    ['Item, line 1', 'arctic', 'A-1 · Arctic boots'],
    ['Item, line 1', 'z-9', 'Z-9 · Boots, steel toe'],
  ]) {
    const picker = page.getByLabel(label!, { exact: true });
    await picker.fill(typed!);
    await expect.poll(() => marked(picker), `${label} ${typed}`).toBe(first);
    await picker.press('Escape');
  }
});
