import type { Page } from '@playwright/test';
import path from 'node:path';
import { App, expect, test } from './support/app';

const click = (page: Page, name: string) => page.getByRole('button', { name, exact: true }).click();

test('books go to the accountant, and the changes come back once', async ({ app, page, context }) => {
  await app.openCompany();
  await app.transfer('2026-03-01', '6100', '1010', 50000);
  await page.goto('/accountant');
  app.chosenFiles.push(path.join(app.home, 'books'));
  await click(page, 'Save a package for my accountant');
  const books = path.join(app.home, 'books.zip');
  await expect(page.getByRole('status')).toContainText(`Saved to ${books}`);
  await expect(page.getByRole('status')).toContainText('from https://');

  const accountant = new App();
  const desk = await context.newPage();
  await accountant.attach(desk);
  await desk.goto('/');
  accountant.chosenFiles.push(path.join(app.home, 'missing.zip'), books, books);
  await click(desk, "Open a client's books");
  await desk.getByLabel('Your name').fill('Pat Lee');
  await desk.getByLabel('Firm').fill('North CPA');
  await click(desk, 'Continue');
  await expect(desk.getByRole('alert')).toContainText("missing.zip doesn't exist. Choose another file.");
  await click(desk, "Open a client's books");
  await expect(desk.getByText('The latest entry is dated March 1, 2026.')).toBeVisible();
  await click(desk, 'Open the books');
  await expect(desk.getByText("Accountant's copy")).toBeVisible();

  const account = { number: '6955', name: 'Van depreciation', type: 'expense', gifiCode: null };
  await accountant.call('create_account', { account });
  await accountant.transfer('2026-03-31', '6955', '1010', 12000, 'Year-end adjustment');
  await click(desk, 'Switch company');
  await click(desk, "Open a client's books");
  await expect(desk.getByText("It has 1 entry you haven't sent yet. To keep it,")).toBeVisible();
  await click(desk, 'Cancel');
  await desk.getByRole('button', { name: 'Acme Ltd.' }).click();
  await desk.getByRole('link', { name: 'Send changes to client', exact: true }).click();
  await expect(desk.getByText('Pat Lee, North CPA')).toBeVisible();
  const changes = path.join(app.home, 'back.quorinchanges');
  accountant.chosenFiles.push(changes);
  await click(desk, 'Save changes for my client');
  await expect(desk.getByText('Sent', { exact: true })).toBeVisible();
  await expect(desk.getByText('not sent yet')).toHaveCount(0);
  await accountant.stop();

  app.chosenFiles.push(changes, changes, changes);
  await app.call('set_locked_through', { date: '2026-03-31' });
  await click(page, 'Choose the changes file');
  await expect(page.getByText('Nothing is brought in until')).toBeVisible();
  await app.call('set_locked_through', { date: null });
  await click(page, 'Choose the changes file');
  await click(page, 'Bring in 1 entry and 1 account');
  await expect(page.getByText('Done: 1 entry was posted')).toBeVisible();
  await expect(page.getByText('1 entry from Pat Lee (North CPA)')).toBeVisible();
  await click(page, 'Choose the changes file');
  await expect(page.getByText('Everything in this file is already in your books.')).toBeVisible();
  expect(await app.balances()).toEqual({ 1010: -62000, 6100: 50000, 6955: 12000 });
});

test('an account whose number the client has used comes in under another, and the preview says what else changes', async ({
  app,
  page,
}) => {
  await app.openCompany();
  await app.transfer('2026-01-05', '6100', '1010', 50000);
  const books = path.join(app.home, 'books.zip');
  await app.call('make_accountant_package', { path: books });

  const accountant = new App();
  const { digest } = await accountant.call('inspect_accountant_package', { path: books });
  const { file } = await accountant.call('open_accountant_package', { path: books, digest });
  await accountant.call('open_company', { file });
  await accountant.call('set_accountant_profile', { profile: { name: 'Pat Lee', firm: null } });
  const account = { number: '4950', name: 'Other revenue', type: 'revenue', gifiCode: null } as const;
  await accountant.call('create_account', { account });
  await accountant.transfer('2026-01-20', '1010', '4950', 10000, 'Refund found');
  const changes = path.join(app.home, 'back.quorinchanges');
  await accountant.call('export_accountant_changes', { path: changes });
  await accountant.stop();

  await app.call('create_account', { account: { ...account, name: 'Donations', type: 'expense' } });
  const accountId = await app.account('1010');
  const id = await app.call('start_reconciliation', {
    accountId,
    statement: { statementDate: '2026-01-31', statementBalanceCents: -50000 },
  });
  const { lines } = await app.call('get_reconciliation', { id });
  await app.call('set_reconciliation_cleared', { id, lineIds: lines.map(({ lineId }) => lineId), cleared: true });
  await app.call('finish_reconciliation', { id });

  await page.goto('/accountant');
  app.chosenFiles.push(changes);
  await click(page, 'Choose the changes file');
  await expect(page.getByText('Account 4950 in your books is a different kind of account (expense).')).toBeVisible();
  await expect(page.getByText('Nothing is brought in until')).toBeVisible();
  await page.getByLabel('Bring it in as account').fill('6100');
  await click(page, 'Use this number');
  await expect(page.getByText('Account number 6100 is already in use.')).toBeVisible();
  await expect(page.getByLabel('Bring it in as account')).toHaveValue('4951');
  await click(page, 'Use this number');
  await expect(page.getByText('Comes into your books as account 4951.')).toBeVisible();
  await expect(page.getByText('It changes 1010 ')).toContainText('It waits in the next reconciliation');
  await click(page, 'Bring in 1 entry and 1 account');
  await expect(page.getByText('Done: 1 entry was posted')).toBeVisible();
  expect(await app.balances()).toMatchObject({ 1010: -40000, 4951: -10000, 6100: 50000 });
});

/** The client sends the books, and an accountant opens them in another installation, on `desk`. */
async function sendToAccountant(app: App, desk: Page) {
  const books = path.join(app.home, 'books.zip');
  await app.call('make_accountant_package', { path: books });
  const accountant = new App();
  await accountant.attach(desk);
  const { digest } = await accountant.call('inspect_accountant_package', { path: books });
  const { file } = await accountant.call('open_accountant_package', { path: books, digest });
  await accountant.call('open_company', { file });
  await accountant.call('set_accountant_profile', { profile: { name: 'Pat Lee', firm: null } });
  return accountant;
}

async function sendBack(app: App, accountant: App) {
  const changes = path.join(app.home, 'back.quorinchanges');
  await accountant.call('export_accountant_changes', { path: changes });
  return changes;
}

test("the accountant's work for a locked period, and on an inactive account, comes in as the preview says", async ({
  app,
  page,
  context,
}) => {
  await app.openCompany();
  await app.transfer('2026-01-05', '6100', '1010', 50000);
  await app.call('set_locked_through', { date: '2026-03-31' });
  const desk = await context.newPage();
  const accountant = await sendToAccountant(app, desk);

  // The copy takes year-end work for the locked period, and says whose lock it is.
  await desk.goto('/settings');
  await expect(desk.getByText("Your client's books are locked through March 31, 2026.")).toBeVisible();
  await expect(desk.getByRole('button', { name: 'Unlock' })).toHaveCount(0);
  await desk.goto('/journal');
  await expect(desk.getByText("Your client's books are locked through March 31, 2026")).toBeVisible();
  await accountant.transfer('2026-03-31', '6100', '2400', 12000, 'Accrued rent');
  await accountant.transfer('2026-04-30', '6190', '1010', 7500, 'Van repair');
  await desk.goto('/accountant');
  await expect(desk.getByText("In the period your client's books are locked through (March 31, 2026)")).toHaveCount(1);
  const changes = await sendBack(app, accountant);
  const copied = await accountant.balances();
  await accountant.stop();

  await app.call('set_account_active', { accountId: await app.account('6190'), active: false });
  await page.goto('/accountant');
  app.chosenFiles.push(changes);
  await click(page, 'Choose the changes file');
  await expect(
    page.getByText('If you agree to the change, move the lock date in Settings to 2026-03-30 or earlier'),
  ).toBeVisible();
  await expect(
    page.getByText(
      'Account 6190 Repairs & Maintenance is inactive in your books. Make it active again in the Chart of Accounts, then choose this file again.',
    ),
  ).toBeVisible();

  // Followed as written.
  await page.getByRole('link', { name: 'Settings' }).click();
  await page.getByLabel('Locked through').fill('2026-03-30');
  await page.getByLabel('Locked through').press('Enter');
  await expect(page.getByText('Locked through March 30, 2026.')).toBeVisible();
  await page.getByRole('link', { name: 'Chart of Accounts' }).click();
  await page.getByRole('row', { name: /6190/ }).getByRole('button', { name: 'Make active' }).click();
  await expect(page.getByRole('row', { name: /6190/ }).getByRole('button', { name: 'Make inactive' })).toBeVisible();
  await page.getByRole('link', { name: 'Your Accountant' }).click();
  app.chosenFiles.push(changes);
  await click(page, 'Choose the changes file');
  await click(page, 'Bring in 2 entries');
  await expect(page.getByText('Done: 2 entries were posted')).toBeVisible();
  expect(await app.balances()).toEqual(copied);
});

test("an account of the client's number and kind is named before the accountant's goes into it, and its GIFI code comes", async ({
  app,
  page,
  context,
}) => {
  await app.openCompany();
  const desk = await context.newPage();
  const accountant = await sendToAccountant(app, desk);
  const account = (number: string, name: string, gifiCode: string | null = null) => ({
    account: { number, name, type: 'expense', gifiCode },
  });
  await accountant.call('create_account', account('6550', 'Depreciation'));
  await accountant.call('create_account', account('6555', 'Bad debts', '8590'));
  await accountant.transfer('2026-12-31', '6550', '1010', 120000, 'Depreciation');
  await accountant.transfer('2026-12-31', '6555', '1100', 40000, 'Written off');
  const changes = await sendBack(app, accountant);
  await accountant.stop();

  await app.call('create_account', account('6550', 'Software'));
  await app.call('create_account', account('6555', 'Bad debts'));
  await app.transfer('2026-02-01', '6550', '1010', 30000);
  await page.goto('/accountant');
  app.chosenFiles.push(changes, changes);
  await click(page, 'Choose the changes file');
  await expect(
    page.getByText(
      'Goes into your 6550 Software, and so do the entries on it. To keep them apart, bring it in under another number below.',
    ),
  ).toBeVisible();
  await expect(page.getByText("It takes your accountant's GIFI code 8590, as it has none.")).toBeVisible();
  await expect(page.getByRole('button', { name: 'Bring in 2 entries and 1 GIFI code' })).toBeVisible();
  await expect(page.getByLabel('Bring it in as account')).toHaveValue('6551');
  await click(page, 'Use this number');
  await expect(page.getByText('Comes into your books as account 6551.')).toBeVisible();
  await click(page, 'Bring in 2 entries, 1 account and 1 GIFI code');
  await expect(page.getByText('Done: 2 entries were posted')).toBeVisible();
  expect(await app.balances()).toMatchObject({ 6550: 30000, 6551: 120000, 6555: 40000 });
  const accounts = await app.call('list_accounts');
  expect(accounts.find(({ number }) => number === '6555')?.gifiCode).toBe('8590');
  await click(page, 'Choose the changes file');
  await expect(page.getByText('Already in your books as account 6551.')).toBeVisible();
  await expect(page.getByText('Everything in this file is already in your books.')).toBeVisible();
});

test('the demo refuses a package before asking where to save it', async ({ app, page }) => {
  await page.goto('/');
  await page.getByRole('button', { name: 'Try the demo' }).click();
  await expect(page.getByText('This is the demo company.')).toBeVisible();
  await page.goto('/accountant');
  app.chosenFiles.push(path.join(app.home, 'books'));
  await click(page, 'Save a package for my accountant');
  await expect(page.getByRole('alert')).toHaveText("Sending books to an accountant isn't available in the demo.");
  expect(app.chosenFiles).toHaveLength(1);
});
