import { expect, test } from './support/app';

test.beforeEach(async ({ app }) => {
  await app.openCompany();
  await app.transfer('2026-05-02', '1010', '4000', 100000, 'Deposit');
  await app.transfer('2026-05-10', '6100', '1010', 40000, 'Rent');
  await app.transfer('2026-05-30', '6110', '1010', 5000, 'Power');
});

test('a statement is matched, with its fee, and finished', async ({ page }) => {
  await page.goto('/reconcile');
  await expect(page.getByLabel('Statement date')).toHaveValue('2026-05-31');
  await page.getByLabel('Ending balance').fill('590');
  await page.getByRole('button', { name: 'Start reconciling' }).click();

  await page.getByRole('button', { name: 'Tick all shown', exact: true }).click();
  await page.getByRole('cell', { name: 'Power', exact: true }).click();
  await page.getByRole('button', { name: 'Change' }).click();
  await page.getByLabel('Ending balance').fill('585');
  await page.getByRole('button', { name: 'Save' }).click();
  await expect(page.getByText('($15.00)')).toBeVisible();
  await page.getByRole('button', { name: 'Add a fee' }).click();
  await page.getByLabel('Amount').fill('15');
  await page.getByRole('button', { name: 'Add and tick' }).click();
  await page.getByRole('button', { name: 'Finish' }).click();
  await expect(page.getByRole('table').last()).toContainText('Power');
  await expect(page.getByText('$535.00')).toBeVisible();

  await page.getByRole('main').getByRole('link', { name: 'Reconcile Accounts' }).click();
  await page.getByRole('link', { name: 'May 31, 2026' }).click();
  await page.getByRole('button', { name: 'Undo' }).click();
  await page.getByRole('button', { name: 'Delete' }).click();
  await expect(page.getByText('Not reconciled yet.')).toBeVisible();
});

test('ticks typed faster than their replies leave the screen as the books are', async ({ app, page }) => {
  const statement = { statementDate: '2026-05-31', statementBalanceCents: 0 };
  const id = await app.call('start_reconciliation', { accountId: await app.account('1010'), statement });
  const onScreen = () =>
    page.getByLabel('On the statement:').evaluateAll((boxes) => boxes.map((box) => (box as HTMLInputElement).checked));
  const inBooks = async () => (await app.call('get_reconciliation', { id })).lines.map((line) => line.cleared);
  await page.goto(`/reconcile/${id}`);

  const release = app.holdReply('set_reconciliation_cleared');
  await page.getByLabel('On the statement: Deposit').focus();
  for (const key of ['Space', 'ArrowDown', 'Space', 'ArrowUp', 'Space']) await page.keyboard.press(key);
  release();
  await expect.poll(inBooks).toEqual([false, true, false]);
  expect(await onScreen()).toEqual([false, true, false]);

  await app.call('update_journal_entry', { id: 1, entry: await app.call('get_journal_entry', { id: 1 }) });
  await page.keyboard.press('Space');
  await expect(page.getByRole('alert')).toContainText("An entry couldn't be changed.");
  expect(await onScreen()).toEqual(await inBooks());
});
