import { expect, test } from './support/app';

test("a corporation's account is added, coded and made inactive", async ({ app, page }) => {
  await app.openCompany();
  await page.goto('/accounts');
  await page.getByLabel('Number', { exact: true }).fill('6300');
  await page.getByLabel('Name', { exact: true }).fill('Training');
  await page.keyboard.press('Enter');
  await expect(page.getByText('1 active account has no GIFI code.')).toBeVisible();

  const row = page.getByRole('row', { name: '6300 Training' });
  await page.getByLabel('GIFI code for 6300 Training').fill('1000');
  await page.keyboard.press('Tab');
  await expect(row).toContainText('Expense accounts use GIFI codes 8520 to 9999.');
  await page.getByLabel('GIFI code for 6300 Training').fill('8810');
  await page.keyboard.press('Tab');
  await expect(row).toContainText('Office expenses');
  await expect(page.getByText('has no GIFI code.')).toBeHidden();

  await row.getByRole('button', { name: 'Make inactive' }).click();
  await expect(row).toContainText('Training (inactive)');
});

test('a sole proprietor chooses T2125 lines, and records draws and contributions', async ({ app, page }) => {
  await app.openCompany({ businessStructure: 'sole_proprietorship' });
  await page.goto('/accounts');
  const line = page.getByLabel('T2125 line for 6100 Rent');
  await expect(line).toHaveAttribute('placeholder', '8910');
  await line.fill('0000');
  await page.keyboard.press('Tab');
  await expect(page.getByRole('row', { name: '6100 Rent' })).toContainText('Leave off the T2125');

  await page.getByRole('link', { name: "Owner's Draws" }).click();
  await page.getByLabel('Amount').fill('300');
  await page.getByRole('button', { name: 'Record draw' }).click();
  await expect(page.getByText('Recorded $300.00')).toBeVisible();
  await page.getByRole('button', { name: 'Put money in' }).click();
  await page.getByLabel('Amount').fill('1000');
  await page.getByRole('button', { name: 'Record contribution' }).click();
  await expect(page.getByRole('row', { name: 'Total $300.00 $1,000.00' })).toBeVisible();
  expect(await app.balances()).toEqual({ 1010: 70000, 3000: -100000, 3200: 30000 });
});
