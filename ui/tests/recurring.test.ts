import { choose, expect, test } from './support/app';

test.beforeEach(({ app }) => app.openCompany());

test('an entry is set to repeat, then changed and posted, skipped, and stopped', async ({ app, page }) => {
  await page.goto('/journal/new');
  await page.getByLabel('Date').fill('2026-03-31');
  await page.getByLabel('Memo').fill('Rent');
  await page.getByLabel('Repeats').selectOption('Every month');
  await choose(page.getByLabel('Account, line 1'), '6100 · Rent');
  await page.getByLabel('Debit, line 1').fill('500');
  await choose(page.getByLabel('Account, line 2'), '1010 · Chequing Account');
  await page.getByLabel('Credit, line 2').fill('500');
  await page.getByRole('button', { name: 'Post entry' }).click();

  await page.getByRole('link', { name: 'Change and post' }).click();
  await expect(page.getByLabel('Date')).toHaveValue('2026-04-30');
  await page.getByLabel('Debit, line 1').fill('525');
  await page.getByLabel('Credit, line 2').fill('525');
  await page.getByRole('button', { name: 'Post entry' }).click();
  await page.getByRole('button', { name: 'Skip' }).click();
  await expect(page.getByRole('row', { name: 'Every month June 30, 2026 $500.00' })).toBeVisible();
  expect(app.questions).toEqual(['Skip Rent for May 31, 2026? Nothing is posted for that date.']);

  await page.getByRole('link', { name: 'Change' }).click();
  await page.getByLabel('Next date').fill('2026-06-01');
  await page.getByRole('button', { name: 'Save' }).click();
  await expect(page.getByText('Recurring entries due')).toBeVisible();
  await page.getByRole('button', { name: 'Stop' }).click();
  await expect(page.getByText('No recurring entries yet.')).toBeVisible();
  await expect(page.getByText('Recurring entries due')).toBeHidden();
  expect(await app.balances()).toEqual({ 1010: -102500, 6100: 102500 });
});

test('posting all that are due stops at a refusal and keeps the rest listed', async ({ app, page }) => {
  for (const number of ['6100', '6110', '6120']) {
    const lines = [
      { accountId: await app.account(number), description: '', debitCents: 100, creditCents: 0 },
      { accountId: await app.account('1010'), description: '', debitCents: 0, creditCents: 100 },
    ];
    await app.call('create_recurring', {
      input: { memo: '', frequency: 'monthly', startDate: '2026-06-01', endDate: null, lines },
    });
  }
  await app.call('set_account_active', { accountId: await app.account('6110'), active: false });

  await page.goto('/');
  await page.getByRole('button', { name: 'Post all 3' }).click();
  const panel = page.getByRole('region', { name: 'Recurring entries due' });
  await expect(panel.getByRole('alert')).toHaveText(
    'Line 1: 6110 Utilities is inactive. Make it active again in the Chart of Accounts to post to it.',
  );
  await expect(page.getByRole('button', { name: 'Post all 2' })).toBeEnabled();
  expect(await app.balances()).toEqual({ 1010: -100, 6100: 100 });
});
