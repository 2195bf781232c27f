import { choose, expect, test } from './support/app';
import { addVendor } from './support/payables';

test('an item is added, bought, reported and counted at its last cost', async ({ app, page }) => {
  await app.openCompany();
  await page.goto('/inventory');
  await page.getByRole('button', { name: 'Add item' }).click();
  await page.getByLabel('Name').fill('Boots');
  await page.getByLabel('Code / SKU').fill('BT-1');
  await page.keyboard.press('Enter');
  await expect(page.getByRole('row', { name: 'Boots BT-1' })).toBeVisible();

  await addVendor(app);
  await page.goto('/payables/bills/new?vendor=1');
  await choose(page.getByLabel('Item, line 1'), 'BT-1 · Boots');
  await page.getByLabel('Qty, line 1').fill('12');
  await page.getByLabel('Amount, line 1').fill('546');
  await page.getByRole('button', { name: 'Post bill' }).click();
  await expect(page.getByRole('row', { name: '5000 · Purchases Boots × 12 Boots' })).toBeVisible();

  await page.getByRole('link', { name: 'Purchases by Item' }).click();
  await page.getByLabel('By vendor').check();
  await expect(page.getByRole('row', { name: 'BT-1 · Boots 12 $546.00 $45.50' })).toBeVisible();
  await expect(page.getByRole('row', { name: 'Northern Supply 12 $546.00' })).toBeVisible();

  await page.goto('/inventory/counts/new');
  await page.getByLabel('Quantity, line 1').fill('4');
  await page.getByRole('button', { name: '+ Add line' }).click();
  await page.getByLabel('Quantity, line 2').fill('10');
  await page.getByLabel('Unit cost, line 2').fill('1.80');
  await page.getByRole('button', { name: 'Save as draft' }).click();
  await expect(page.getByRole('alert')).toHaveText('Line 2: choose an item or describe what was counted.');
  await page.getByLabel('Description, line 2').fill('Boxes');
  await page.getByRole('button', { name: 'Save as draft' }).click();

  await page.getByRole('link', { name: 'June 15, 2026' }).click();
  await page.getByRole('button', { name: 'Post count' }).click();
  await expect(page.getByText('Adjustment posted')).toBeVisible();
  expect(app.questions).toEqual([expect.stringMatching(/^This count raises Inventory by \$200.00, from \$0.00 to/)]);
  expect(await app.balances()).toMatchObject({ 1200: 20000, 5100: -20000 });

  await page.getByRole('button', { name: 'Void count' }).click();
  await expect(page.getByText('This count was voided')).toBeVisible();
});

test('a count that the books have left behind says so, and is brought up to the count', async ({ app, page }) => {
  await app.openCompany();
  const count = await app.call('save_inventory_count', {
    count: {
      id: null,
      date: '2025-12-31',
      memo: '',
      lines: [{ itemId: null, description: 'Stock', quantity: null, unitCostCents: null, valueCents: 30000 }],
    },
    post: true,
  });
  await app.transfer('2025-11-01', '1200', '2000', 10000, 'Stock bought late');

  await page.goto('/inventory/counts');
  await expect(page.getByRole('row', { name: /December 31, 2025 .* Books have changed/ })).toBeVisible();
  await page.goto(`/inventory/counts/${count}`);
  await expect(
    page.getByText('Inventory on December 31, 2025 now holds $400.00, not the $300.00 counted.'),
  ).toBeVisible();
  await page.getByRole('button', { name: 'Bring the adjustment up to the count' }).click();
  await expect(page.getByText('The books have changed')).toBeHidden();
  await expect(page.getByText('Adjustment posted')).toBeVisible();
  expect(await app.balances('2025-12-31')).toMatchObject({ 1200: 30000, 5100: -20000 });
});
