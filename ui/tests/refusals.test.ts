import type { Page } from '@playwright/test';
import { blankContact } from '../src/lib/subledger/contacts';
import { choose, expect, test } from './support/app';

test.beforeEach(({ app }) => app.openCompany({ province: 'NS' }));

const contact = (name: string) => ({ ...blankContact, name, accountNumber: null, taxNumber: null });

/** Said once, under the box, with the cursor in it. */
async function expectSaidBy(page: Page, label: string, error: string) {
  const box = page.getByLabel(label, { exact: true });
  await expect(box).toBeFocused();
  await expect(box).toHaveAccessibleDescription(error);
  await expect(page.getByText(error, { exact: true })).toHaveCount(1);
}

test('an emptied picker that must choose says what under itself, on every payment form', async ({ app, page }) => {
  await app.call('save_vendor', { vendor: contact('Northern Supply') });
  await app.call('save_customer', { customer: contact('Bakery') });
  const payment = (route: string, amount: string, [contact, typed]: [string, string]) => ({
    route,
    amount,
    contact,
    typed,
  });
  const billPayment = payment('/payables/payments/new', 'Amount paid', ['Vendor', 'north']);
  const customerPayment = payment('/sales/payments/new', 'Amount received', ['Customer', 'bak']);
  const cases = [
    { ...billPayment, label: 'Paid from', said: 'Choose the account you paid from.' },
    { ...billPayment, label: 'Vendor', said: 'Choose a vendor.' },
    { ...customerPayment, label: 'Deposited to', said: 'Choose the account the money went into.' },
    { ...customerPayment, label: 'Customer', said: 'Choose a customer.' },
    {
      ...payment('/payables/owner', 'Amount', ['', '']),
      label: 'Paid from',
      said: 'Choose the account you paid yourself from.',
    },
    { ...payment('/owner-draws', 'Amount', ['', '']), label: 'Paid from', said: 'Choose an account.' },
  ];
  for (const { route, amount, contact, typed, label, said } of cases) {
    await page.goto(route);
    if (contact) await choose(page.getByLabel(contact, { exact: true }), typed);
    await page.getByLabel(amount, { exact: true }).fill('10');
    await page.getByLabel(label, { exact: true }).fill('');
    await page.keyboard.press('Control+Enter');
    await expectSaidBy(page, label, said);
  }
  expect(await app.balances()).toEqual({});
});

test("a line's refusal is said once by its lines, with the cursor in the box it names, before any question", async ({
  app,
  page,
}) => {
  await app.call('save_inventory_item', { item: { id: null, sku: 'BT-1', name: 'Boots', isActive: true } as never });
  await app.call('save_customer', { customer: contact('Bakery') });
  const saidOnce = async (refusal: string, label: string) => {
    await expect(page.getByRole('alert')).toHaveText(refusal);
    await expect(page.getByLabel(label, { exact: true })).toBeFocused();
  };

  await page.goto('/inventory/counts/new');
  await page.getByLabel('Quantity, line 1').fill('4');
  await page.keyboard.press('Control+Enter');
  await saidOnce('Line 1: enter the unit cost.', 'Unit cost, line 1');
  await page.getByLabel('Unit cost, line 1').fill('2.50');
  await expect(page.getByRole('alert')).toBeHidden();
  // A line that names nothing is refused before the question that shows what the count does to the books.
  await page.getByRole('button', { name: '+ Add line' }).click();
  await page.getByLabel('Item, line 2').fill('');
  await page.getByLabel('Quantity, line 2').fill('2');
  await page.getByLabel('Value, line 2').fill('6');
  await page.keyboard.press('Control+Enter');
  await saidOnce('Line 2: choose an item or describe what was counted.', 'Item, line 2');
  expect(app.questions).toEqual([]);

  await page.goto('/sales/invoices/new');
  await choose(page.getByLabel('Customer', { exact: true }), 'bak');
  await page.getByLabel('Rate, line 1').fill('85');
  await page.getByLabel('Account, line 1').fill('');
  for (const post of [
    () => page.keyboard.press('Control+Enter'),
    () => page.getByRole('button', { name: /^Post invoice/ }).click(),
  ]) {
    await post();
    await saidOnce('Line 1: choose an account.', 'Account, line 1');
  }
  await page.getByLabel('Qty, line 1').fill('1.234');
  await page.keyboard.press('Tab');
  const places = 'Qty, line 1: Enter a quantity with two decimal places at most, like 2.5.';
  await expect(page.getByText(places)).toBeVisible();
  await page.keyboard.press('Control+Enter');
  await expect(page.getByLabel('Qty, line 1')).toBeFocused();
  await expect(page.getByText(places)).toHaveCount(1);
  expect(await app.call('list_invoices')).toEqual([]);

  await page.goto('/sales/opening');
  await page.getByLabel('Amount owed, row 1').fill('100');
  await page.keyboard.press('Control+Enter');
  await saidOnce('Row 1: choose the customer.', 'Customer, row 1');
  await choose(page.getByLabel('Customer, row 1'), 'bak');
  await expect(page.getByRole('alert')).toBeHidden();
});
