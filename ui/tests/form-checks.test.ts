import { blankContact } from '../src/lib/subledger/contacts';
import { choose, expect, test } from './support/app';

test.beforeEach(({ app }) => app.openCompany({ province: 'NS' }));

test('a question that posts comes only from the form’s own post, never from Enter in a field', async ({
  app,
  page,
}) => {
  await app.call('save_customer', { customer: { ...blankContact, name: 'Bakery' } });
  await page.goto('/sales/opening');
  await choose(page.getByLabel('Customer, row 1'), 'bakery');
  const amount = page.getByLabel('Amount owed, row 1');
  await amount.fill('500');
  app.confirms = false;
  await amount.press('Enter');
  await expect(amount).toBeFocused();
  expect(app.questions).toEqual([]);
  await amount.press('Control+Enter');
  await expect.poll(() => app.questions).toEqual(['Post 1 opening balance totalling $500.00?']);
  expect(await app.balances()).toEqual({});
});

test('a counted item without a unit cost is refused on its line, before any question', async ({ app, page }) => {
  await app.call('save_inventory_item', { item: { id: null, sku: 'BT-1', name: 'Boots', isActive: true } as never });
  await page.goto('/inventory/counts/new');
  await page.getByLabel('Quantity, line 1').fill('4');
  await page.keyboard.press('Control+Enter');
  await expect(page.getByRole('alert')).toHaveText('Line 1: enter the unit cost.');
  await expect(page.getByRole('row').filter({ has: page.getByLabel('Item, line 1') })).toHaveClass(/refused/);
  expect(app.questions).toEqual([]);
  expect(await app.call('list_inventory_counts')).toEqual([]);
});

test('a line added to a bill or an invoice and left untouched is dropped', async ({ app, page }) => {
  // The vendor's usual account fills in each line that is added.
  const usual = { defaultAccountId: await app.account('5000') };
  await app.call('save_vendor', {
    vendor: { ...blankContact, ...usual, name: 'Northern Supply', accountNumber: null, taxNumber: null },
  });
  await app.call('save_customer', { customer: { ...blankContact, name: 'Bakery' } });
  await page.goto('/payables/bills/new?vendor=1');
  await expect(page.getByLabel('Account, line 1')).toHaveValue('5000 · Purchases');
  await page.getByLabel('Amount, line 1').fill('100');
  await page.getByRole('button', { name: '+ Add line' }).click();
  await expect(page.getByLabel('Account, line 2')).toHaveValue('5000 · Purchases');
  await page.keyboard.press('Control+Enter');
  await expect(page.getByRole('heading', { name: /^Bill/ })).toBeVisible();
  const [bill] = await app.call('list_bills');
  expect((await app.call('get_bill', { id: bill!.id })).lines).toHaveLength(1);

  await page.goto('/sales/invoices/new?customer=1');
  await page.getByLabel('Rate, line 1').fill('85');
  await page.getByRole('button', { name: '+ Add line' }).click();
  await page.keyboard.press('Control+Enter');
  await expect(page.getByRole('heading', { name: 'Invoice INV-1001' })).toBeVisible();
  const [invoice] = await app.call('list_invoices');
  expect((await app.call('get_invoice', { id: invoice!.id })).lines).toHaveLength(1);
});
