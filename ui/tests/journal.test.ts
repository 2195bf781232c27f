import { writeFileSync } from 'node:fs';
import path from 'node:path';
import type { Account, AccountType } from '$lib/api/generated/ledger';
import type { Side } from '$lib/ledger/entry-rows';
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
  // A person sees the entry balance before pressing; a press sooner than it is drawn rightly does nothing.
  await expect(page.getByText('Out of balance by $0.50.')).toBeHidden();
  await app.drawn(page);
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

test("a line's hint is shown only where the books know its side: for each starter account, and none of the user's", async ({
  app,
  page,
}) => {
  // The user's, of each type: names that could mark an offset and plain ones. The books know no side for any of them.
  const added: [string, string, AccountType][] = [
    ['1540', 'Accumulated Depreciation - Vehicles', 'asset'],
    ['1541', 'Accum. Depreciation - Vehicles', 'asset'],
    ['1110', 'Bad Debt Allowance', 'asset'],
    ['1700', 'Delivery Van', 'asset'],
    ['2111', 'GST Paid', 'liability'],
    ['2710', 'Bank Loan', 'liability'],
    ['3210', "Owner's Draw", 'equity'],
    ['3220', 'Owner Withdrawals', 'equity'],
    ['3010', 'Partner Capital', 'equity'],
    ['4300', 'Volume Discounts Earned', 'revenue'],
    ['4310', 'Discounts Earned', 'revenue'],
    ['4320', 'Supplier Rebates', 'revenue'],
    ['4330', 'Rebates Received', 'revenue'],
    ['4400', 'Consulting Fees', 'revenue'],
    ['5060', 'Sales Returns', 'cost_of_sales'],
    ['5030', 'Freight Out', 'cost_of_sales'],
    ['6300', 'Owner Drawings', 'expense'],
    ['6340', 'Shop Rent', 'expense'],
    ['1542', 'A/D - Vehicles', 'asset'],
    ['1543', 'Acc. Dep. - Truck', 'asset'],
    ['3250', 'Owner Payouts', 'equity'],
    ['4110', 'Chargebacks', 'revenue'],
    ['4120', 'Coupons Redeemed', 'revenue'],
  ];
  for (const [number, name, type] of added) {
    await app.call('create_account', { account: { number, name, type, gifiCode: null } });
  }
  // The starter chart's accounts that grow on the other side from their type's.
  const offsets: Record<string, Side> = {
    1510: 'credit',
    1530: 'credit',
    1610: 'credit',
    2110: 'debit',
    3200: 'debit',
    4100: 'debit',
    4200: 'debit',
    5050: 'credit',
  };
  const expected = ({ number, name, type }: Account): [string | null, string | null] => {
    if (added.some(([addedNumber]) => addedNumber === number)) return [null, null];
    const side = offsets[number] ?? (['asset', 'cost_of_sales', 'expense'].includes(type) ? 'debit' : 'credit');
    const [adds, takes] =
      type === 'liability' && side === 'credit' ? ['you owe more on', 'pays down'] : ['adds to', 'takes from'];
    return side === 'debit' ? [`${adds} ${name}`, `${takes} ${name}`] : [`${takes} ${name}`, `${adds} ${name}`];
  };

  await page.goto('/journal/new');
  const picker = page.getByLabel('Account, line 1');
  const hints = async () =>
    Promise.all(['Debit', 'Credit'].map((side) => page.getByLabel(`${side}, line 1`).getAttribute('title')));
  const accounts = await app.call('list_accounts');
  expect(accounts.length).toBeGreaterThan(50 + added.length);
  for (const account of accounts) {
    await choose(picker, account.number);
    await expect.poll(hints, { message: `${account.number} ${account.name}` }).toEqual(expected(account));
  }
});

test("Wave's entries are changed here unless a customer's or vendor's balance rests on them", async ({ app, page }) => {
  const exported = path.join(app.home, 'accounting.csv');
  writeFileSync(
    exported,
    [
      'Transaction ID,Transaction Date,Transaction Description,Account Name,Account Group,Account Type,Debit Amount,Credit Amount,Customer',
      '1,2026-01-15,Invoice 1,Accounts Receivable,Asset,System Receivable Invoice,100,,Bakery',
      '1,2026-01-15,Invoice 1,Sales,Income,Income,,100,Bakery',
      '2,2026-01-20,Fee,Bank Charges,Expense,Operating Expense,3,,',
      '2,2026-01-20,Fee,Cash on Hand,Asset,Cash and Bank,,3,',
    ].join('\n'),
  );
  const { plan } = await app.call('wave_preview', { path: exported });
  await app.call('wave_import', { plan });
  await page.goto('/journal');
  const row = (memo: string) => page.getByRole('row', { name: new RegExp(`^January \\d+, 2026 ${memo} #`) });
  await expect(row('Fee').getByRole('link', { name: 'Change' })).toBeVisible();
  await expect(row('Invoice 1')).toBeVisible();
  await expect(row('Invoice 1').getByRole('link', { name: 'Change' })).toBeHidden();
  await expect(row('Invoice 1').getByRole('button', { name: 'Void' })).toBeHidden();
});
