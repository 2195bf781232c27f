import { expect, test } from './support/app';

test('details are cleaned as they are saved, and the books are locked and unlocked', async ({ app, page }) => {
  await app.openCompany();
  await page.goto('/settings');
  const save = page.getByRole('button', { name: 'Save' });
  await expect(save.first()).toBeDisabled();
  await page.getByLabel('Business structure').selectOption('Sole proprietorship');
  await page.getByLabel('Postal code').fill('b3h');
  await save.first().click();
  await expect(page.getByRole('alert')).toHaveText('Postal code must look like A1A 1A1.');
  await page.getByLabel('Postal code').fill('b3h1a1');
  await save.first().click();
  await expect(page.getByLabel('Postal code')).toHaveValue('B3H 1A1');
  await expect(page.getByText('Saved.')).toBeVisible();
  await expect(page.getByRole('link', { name: "Owner's Draws" })).toBeVisible();

  await page.getByLabel('Locked through').fill('2026-03-31');
  await save.last().click();
  await expect(page.getByText('Locked through March 31, 2026.')).toBeVisible();
  await page.getByRole('button', { name: 'Unlock' }).click();
  await expect(page.getByText('Unlocked.')).toBeVisible();
  await expect(page.getByLabel('Locked through')).toHaveValue('');
});

test('a feature brings in what it needs, and appears in the menu once saved', async ({ app, page }) => {
  await app.openCompany({ modules: [] });
  await page.goto('/settings/features');
  await expect(page.getByText(/year-end stock count\. Needs Purchases & Payables$/)).toBeVisible();
  await page.getByLabel(/^\s*Inventory/).check();
  await page.getByRole('button', { name: 'Save' }).click();
  await expect(page.getByRole('link', { name: 'Stock Counts' })).toBeVisible();
  expect((await app.call('current_company'))?.modules).toEqual(['purchases', 'inventory']);
});
