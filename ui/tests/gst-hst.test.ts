import { expect, test } from './support/app';

test.beforeEach(({ app }) => app.openCompany());

test('a quarter is filed and paid in two parts', async ({ app, page }) => {
  await app.transfer('2026-02-10', '1010', '2100', 130000);
  await app.transfer('2026-03-10', '2110', '1010', 30000);
  await page.goto('/gst-hst');
  await expect(page.getByRole('button', { name: 'Record an instalment' })).toBeVisible();
  await page.getByLabel('The CRA has you file').selectOption('quarterly');
  await page.getByRole('row', { name: /March 31, 2026 April 30, 2026 \$1,000.00 Overdue/ }).click();

  await page.getByLabel('Instalments (line 110)').fill('250');
  await expect(page.getByRole('row', { name: '113 Balance: payment due (line 115) $750.00' })).toBeVisible();
  await page.getByRole('button', { name: 'Mark as filed' }).click();
  await page.getByLabel('Amount').fill('700');
  await page.getByRole('button', { name: 'Record payment' }).click();
  await expect(page.getByLabel('Amount')).toHaveValue('50.00');
  await page.getByRole('button', { name: 'Record payment' }).click();
  await expect(page.getByText('Paid in full.')).toBeVisible();

  await page.getByRole('button', { name: 'Undo filing' }).click();
  await expect(page.getByRole('alert')).toHaveText('A payment or refund is recorded for this return. Void it first.');
  await page.getByRole('main').getByRole('link', { name: 'GST/HST Returns' }).click();
  await page.getByRole('row', { name: '$50.00' }).getByRole('button', { name: 'Void' }).click();
  await expect(page.getByText('Not paid yet')).toBeVisible();
  expect(await app.balances()).toEqual({ 1010: 30000, 2120: -30000 });
});

test("last year's refund is received, and a late entry is pointed out", async ({ app, page }) => {
  await app.transfer('2025-05-01', '2110', '1010', 8000);
  await page.goto('/gst-hst');
  await page.getByRole('button', { name: 'Record an instalment' }).click();
  await page.getByLabel('Amount').fill('-5');
  await page.getByRole('button', { name: 'Record instalment' }).click();
  await expect(page.getByRole('alert')).toHaveText('Enter the instalment amount like 1234.56.');

  await page.getByRole('button', { name: 'Previous fiscal year' }).click();
  await page.getByRole('row', { name: '$80.00 refund' }).click();
  await page.getByRole('button', { name: 'Mark as filed' }).click();
  await expect(page.getByLabel('Deposited to')).toBeVisible();
  await app.transfer('2025-06-01', '2110', '1010', 100);
  await page.getByRole('button', { name: 'Record refund' }).click();
  await expect(page.getByText('the books now show $0.00 collected and $81.00 in ITCs')).toBeVisible();
  expect(await app.balances()).toEqual({ 1010: -100, 2110: 100 });
});

test('a quarter filed before the change to annual filing leaves the rest of the year to file', async ({
  app,
  page,
}) => {
  await app.call('set_gst_hst_frequency', { frequency: 'quarterly' });
  await app.transfer('2025-02-10', '1010', '2100', 35000);
  await app.transfer('2025-07-10', '1010', '2100', 126000);
  await page.goto('/gst-hst');
  await page.getByRole('button', { name: 'Previous fiscal year' }).click();
  await page.getByRole('row', { name: /March 31, 2025 April 30, 2025 \$350.00/ }).click();
  await page.getByRole('button', { name: 'Mark as filed' }).click();
  await expect(page.getByRole('button', { name: 'Undo filing' })).toBeVisible();

  await page.getByRole('main').getByRole('link', { name: 'GST/HST Returns' }).click();
  await page.getByLabel('The CRA has you file').selectOption('annual');
  await page.getByRole('button', { name: 'Previous fiscal year' }).click();
  await expect(page.getByRole('row', { name: /January 1, 2025 – March 31, 2025 .* \$350.00 Filed/ })).toBeVisible();
  await page.getByRole('row', { name: /April 1, 2025 – December 31, 2025 March 31, 2026 \$1,260.00 Overdue/ }).click();
  await page.getByRole('button', { name: 'Mark as filed' }).click();
  await expect(page.getByRole('button', { name: 'Undo filing' })).toBeVisible();
  expect(await app.balances()).toEqual({ 1010: 161000, 2120: -161000 });
});
