import type { Page } from '@playwright/test';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { expect, test, type App } from './support/app';

test.beforeEach(async ({ app }) => {
  await app.openCompany({ name: 'Maple, Birch and Co.' });
  await app.transfer('2025-03-01', '6270', '1010', 10101, 'Lunch');
  await app.transfer('2026-02-01', '1010', '4000', 15000, '=cmd()');
  await app.transfer('2026-05-02', '4000', '1010', 2000, 'Refund');
});

async function exported(app: App, page: Page): Promise<string[]> {
  const file = path.join(app.home, 'export');
  app.chosenFiles.push(file);
  await page.getByRole('button', { name: 'Export to Excel' }).click();
  await expect(page.getByText(`Saved to ${file}.csv`)).toBeVisible();
  return readFileSync(`${file}.csv`, 'utf8').slice(1).trimEnd().split('\r\n');
}

test('the trial balance leads to the ledger of an account, and both export', async ({ app, page }) => {
  await page.goto('/reports/trial-balance');
  await expect(page.getByRole('row', { name: 'Total $130.00 $130.00' })).toBeVisible();
  expect(await exported(app, page)).toEqual([
    '"Maple, Birch and Co.",Trial balance at 2026-06-15',
    '',
    'Account,Name,GIFI,Debit,Credit',
    '1010,Chequing Account,1002,28.99,',
    '4000,Sales,8000,,130.00',
    ",Earlier years' earnings (retained earnings),3600,101.01,",
    ',Total,,130.00,130.00',
  ]);

  await page.getByRole('link', { name: 'Sales', exact: true }).click();
  await expect(page.getByRole('row', { name: 'May 2, 2026 Refund $20.00 $130.00' })).toBeVisible();
  expect((await exported(app, page)).slice(3)).toEqual([
    '4000,Sales,2026-01-01,Opening balance,,,0.00',
    "4000,Sales,2026-02-01,'=cmd(),,150.00,150.00",
    '4000,Sales,2026-05-02,Refund,20.00,,130.00',
    '4000,Sales,2026-06-15,Closing balance,,,130.00',
  ]);
});

test('the statements follow their dates', async ({ app, page }) => {
  await page.goto('/reports/profit-and-loss');
  await expect(page.getByRole('row', { name: 'Net Income $130.00' })).toBeVisible();
  await page.getByRole('button', { name: 'Last month' }).click();
  await expect(page.getByRole('row', { name: 'Net Loss ($20.00)' })).toBeVisible();
  expect((await exported(app, page)).at(-1)).toBe(',Net loss,-20.00');
  await page.getByLabel('From').fill('2026-07-01');
  await expect(page.getByRole('alert')).toHaveText('The start date must be on or before the end date.');
  await expect(page.getByRole('table')).toBeHidden();

  await page.getByRole('link', { name: 'Balance Sheet' }).click();
  await expect(page.getByRole('row', { name: 'Earnings from prior years ($101.01)' })).toBeVisible();
  await page.getByRole('button', { name: 'End of last fiscal year' }).click();
  await expect(page.getByRole('row', { name: 'Net Loss, January 1, 2025 to date ($101.01)' })).toBeVisible();
  expect((await exported(app, page)).slice(-4)).toEqual([
    ',Earnings from prior years,0.00',
    ',"Net income, 2025-01-01 to date",-101.01',
    ',Total equity,-101.01',
    ',Total liabilities and equity,-101.01',
  ]);
});

test('the tax forms explain themselves, and copy only what is shown', async ({ app, page, context }) => {
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  await page.goto('/reports/t2125');
  await expect(page.getByText("can be claimed: $50.51 isn't.")).toBeVisible();
  expect(await exported(app, page)).not.toContainEqual(expect.stringContaining('Cost of goods sold'));
  await page.getByRole('button', { name: 'Copy' }).click();
  await expect(page.getByRole('button', { name: 'Copied' })).toBeVisible();
  expect(await page.evaluate(() => navigator.clipboard.readText())).toContain(
    '\n8523\tMeals and entertainment\t50.50\n',
  );
  // With no statement shown, there is nothing to copy: the clipboard is emptied.
  await page.getByLabel('From').fill('2027-01-01');
  await expect(page.getByRole('button', { name: 'Export to Excel' })).toBeDisabled();
  await page.getByRole('button', { name: 'Copy' }).click();
  await expect(page.getByRole('button', { name: 'Copied' })).toBeVisible();
  expect(await page.evaluate(() => navigator.clipboard.readText())).toBe('');

  await app.call('set_account_gifi', { accountId: await app.account('6270'), gifiCode: null });
  await page.goto('/reports/gifi');
  await expect(page.getByText('These accounts have no GIFI code')).toContainText(
    '6270 · Meals & Entertainment $101.01',
  );
  await page.getByRole('button', { name: 'This fiscal year' }).click();
  await expect(page.getByRole('row', { name: '2599 Total assets $28.99' })).toBeVisible();
  await expect(page.getByText('These accounts have no GIFI code')).toBeHidden();
});

test('a long ledger draws only what is near the screen, and exports whole', async ({ app, page }) => {
  const line = (accountId: number, debitCents: number, creditCents: number) => ({
    accountId,
    description: '',
    debitCents,
    creditCents,
  });
  const [cash, rent] = [await app.account('1000'), await app.account('6100')];
  const lines = [...Array.from({ length: 1000 }, () => line(rent, 1, 0)), line(cash, 0, 1000)];
  await app.call('post_journal_entry', { entry: { date: '2026-03-01', memo: 'Pennies', lines } });

  await page.goto(`/reports/ledger?account=${rent}`);
  await expect(page.getByRole('row', { name: 'Pennies $0.01 $0.01' })).toBeVisible();
  await expect(async () => {
    await page.evaluate(() => scrollTo(0, document.body.scrollHeight));
    await expect(page.getByRole('row', { name: 'Closing balance $10.00' })).toBeInViewport({ timeout: 1000 });
  }).toPass();
  expect(await page.getByRole('row').count()).toBeLessThan(300);
  expect(await exported(app, page)).toHaveLength(1005);
});
