import { choose, expect, test, today } from './support/app';
import { tabAndType } from './support/keyboard';

test.beforeEach(({ app }) => app.openCompany());

test('an entry is typed and posted from the keyboard alone', async ({ app, page }) => {
  await page.goto('/journal/new');
  await expect(page.getByLabel('Date')).toBeFocused();
  await page.keyboard.press('ArrowDown');
  await tabAndType(page, ['June rent', '', '6100', 'Unit 4', '1,200.5', '', '1010', '', '', '1200']);
  await expect(page.getByText('Out of balance by $0.50.')).toBeVisible();
  await expect(page.getByText('takes from Chequing Account')).toBeVisible();
  await page.keyboard.type('.50');
  await page.keyboard.press('Control+Enter');

  await expect(page.getByRole('row', { name: 'June 14, 2026 June rent' })).toBeVisible();
  await expect(page.getByRole('row', { name: '1010 · Chequing Account — Unit 4 $1,200.50' })).toBeVisible();
  expect(await app.balances()).toEqual({ 1010: -120050, 6100: 120050 });
});

test('an entry is changed, then voided once the user confirms', async ({ app, page }) => {
  await app.transfer(today, '6100', '1010', 50000, 'Rent');
  await page.goto('/journal');
  await page.getByRole('link', { name: 'Change' }).click();
  await page.getByRole('button', { name: '+ Add line' }).click();
  await page.getByLabel('Debit, line 3').fill('12.345');
  await page.getByRole('button', { name: 'Save' }).click();
  await expect(page.getByLabel('Debit, line 3')).toBeFocused();
  await expect(
    page.getByText('Debit, line 3: Enter an amount with two decimal places at most, like 1234.56.'),
  ).toBeVisible();
  await page.getByLabel('Debit, line 3').fill('500');
  await choose(page.getByLabel('Account, line 3'), '6110 · Utilities');
  await page.getByRole('button', { name: 'Remove line 1' }).click();
  await page.getByRole('button', { name: 'Save' }).click();
  // As the help says, a change keeps the entry's number and nothing of what it said before.
  await expect(page.getByRole('row', { name: /^June 15, 2026 Rent #1/ })).toBeVisible();
  expect((await app.call('list_journal_entries', { from: today, to: today })).map(({ id }) => id)).toEqual([1]);

  app.confirms = false;
  await page.getByRole('button', { name: 'Void' }).click();
  await expect.poll(() => app.questions).toEqual([expect.stringMatching(/^Void Rent\?/)]);
  expect(await app.balances()).toEqual({ 1010: -50000, 6110: 50000 });

  app.confirms = true;
  await page.getByRole('button', { name: 'Void' }).click();
  await expect(page.getByText('Voided by #2')).toBeVisible();
  await expect(page.getByRole('button', { name: 'Void' })).toBeHidden();
});

test('a date that is not on the calendar never posts as the date before it', async ({ app, page }) => {
  const id = await app.transfer(today, '6100', '1010', 100);
  await page.goto(`/journal/new?edit=${id}`);
  await page.getByLabel('Memo').fill('Changed');
  await page.getByLabel('Date').fill('2026-02-30');
  await page.getByRole('button', { name: 'Save' }).click();
  await expect(page.getByLabel('Date')).toHaveAttribute('aria-invalid', 'true');
  expect((await app.call('get_journal_entry', { id })).memo).toBe('');

  await page.getByRole('button', { name: 'Calendar' }).click();
  await page.getByRole('button', { name: 'Previous month' }).click();
  await page.getByRole('button', { name: 'May 20, 2026' }).click();
  await page.getByRole('button', { name: 'Save' }).click();
  await expect(page.getByRole('row', { name: 'May 20, 2026 Changed' })).toBeVisible();
});

test('a reply that a newer request has overtaken is never shown', async ({ app, page }) => {
  await app.transfer('2026-01-10', '6100', '1010', 100, 'Winter');
  await app.transfer('2026-06-10', '6100', '1010', 100, 'Summer');
  const release = app.holdReply('list_journal_entries');
  await page.goto('/journal');
  await page.getByLabel('From').fill('2026-06-01');
  await expect(page.getByText('Summer')).toBeVisible();

  release();
  await page.evaluate(() => window.quorinBridge.send('{"cmd":"current_company"}'));
  await expect(page.getByText('Winter')).toBeHidden();
});

test("a line's hints follow the account's own side, contra accounts included", async ({ app, page }) => {
  await app.call('create_account', {
    account: { number: '1540', name: 'Accumulated Depreciation - Vehicles', type: 'asset', gifiCode: null },
  });
  await app.call('create_account', {
    account: { number: '6300', name: 'Owner Drawings', type: 'expense', gifiCode: null },
  });
  await page.goto('/journal/new');
  const account = page.getByLabel('Account, line 1');
  const hints = async () =>
    Promise.all(['Debit', 'Credit'].map((side) => page.getByLabel(`${side}, line 1`).getAttribute('title')));
  for (const [number, debit, credit] of [
    ['1510', 'takes from', 'adds to'],
    ['1530', 'takes from', 'adds to'],
    ['1610', 'takes from', 'adds to'],
    ['1540', 'takes from', 'adds to'],
    ['2110', 'adds to', 'takes from'],
    ['3200', 'adds to', 'takes from'],
    ['4100', 'adds to', 'takes from'],
    ['4200', 'adds to', 'takes from'],
    ['5050', 'takes from', 'adds to'],
    ['1010', 'adds to', 'takes from'],
    ['2400', 'pays down', 'you owe more on'],
    ['3000', 'takes from', 'adds to'],
    ['4000', 'takes from', 'adds to'],
  ]) {
    await choose(account, number);
    const { name } = (await app.call('list_accounts')).find((found) => found.number === number)!;
    await expect.poll(hints).toEqual([`${debit} ${name}`, `${credit} ${name}`]);
  }
  // An expense that is named like a draw is one of the two, and the line doesn't guess which.
  await choose(account, '6300');
  await expect.poll(hints).toEqual([null, null]);
});
