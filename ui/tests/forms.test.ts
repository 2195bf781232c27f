import type { Page } from '@playwright/test';
import { blankContact } from '../src/lib/subledger/contacts';
import { ann, aprilRun } from './support/employees';
import { choose, expect, test } from './support/app';

test.beforeEach(({ app }) => app.openCompany({ province: 'NS' }));

const discard = 'Discard your changes? What you typed on this page hasn’t been saved.';

/** Goes to a control and presses Enter there, as a keyboard user does. */
async function press(page: Page, name: string, role: 'link' | 'button' = 'link') {
  await page.getByRole(role, { name, exact: true }).focus();
  await page.keyboard.press('Enter');
}

test('typing is kept until the user says to discard it, by whatever road the form is left', async ({ app, page }) => {
  await page.goto('/');
  await press(page, 'Record a journal entry Enter a transaction by hand with debits and credits.');
  await expect(page.getByLabel('Date')).toBeFocused();
  await page.keyboard.press('Tab');
  await page.keyboard.type('Half typed');

  app.confirms = false;
  await press(page, 'Chart of Accounts');
  await press(page, 'Cancel');
  await page.evaluate(() => history.back());
  await press(page, 'Switch company', 'button');
  await expect.poll(() => app.questions).toEqual([discard, discard, discard, discard]);
  await expect(page).toHaveURL(/\/journal\/new$/);
  await expect(page.getByLabel('Memo')).toHaveValue('Half typed');

  // Closing the window asks the page, which refuses while the typing is unsaved.
  const closing = new Promise<string>((resolve) =>
    page.once('dialog', (dialog) => (resolve(dialog.type()), dialog.dismiss())),
  );
  await page.close({ runBeforeUnload: true });
  expect(await closing).toBe('beforeunload');
  expect(page.isClosed()).toBe(false);

  app.confirms = true;
  await press(page, 'Chart of Accounts');
  await expect(page.getByRole('heading', { name: 'Chart of Accounts' })).toBeVisible();
  await page.evaluate(() => history.back());
  await expect(page.getByLabel('Memo')).toHaveValue('');
  expect(app.questions).toHaveLength(5);
});

test('a form that has been saved, or only looked at, is left without a question', async ({ app, page }) => {
  await page.goto('/settings');
  await page.getByLabel('Phone').fill('902-555-0100');
  await page.getByRole('button', { name: 'Save', exact: true }).first().click();
  await expect(page.getByText('Saved.')).toBeVisible();
  await press(page, 'Home');
  await expect(page.getByText('What would you like to do?')).toBeVisible();
  await press(page, 'Record a journal entry Enter a transaction by hand with debits and credits.');
  await press(page, 'Cancel');
  await expect(page).toHaveURL(/\/journal$/);
  expect(app.questions).toEqual([]);
});

test('Enter in a field of a document never posts it: its button does, and shows the shortcut', async ({
  app,
  page,
}) => {
  await app.call('save_customer', { customer: { ...blankContact, name: 'Bakery' } });
  await page.goto('/sales/invoices/new?customer=1');
  await page.getByLabel('Rate, line 1').focus();
  await page.keyboard.type('85');
  await page.keyboard.press('Enter');
  await page.goto('/journal/new');
  const lines = [
    ['1', '6100 · Rent', 'Debit'],
    ['2', '1010 · Chequing Account', 'Credit'],
  ];
  for (const [line, account, column] of lines) {
    await choose(page.getByLabel(`Account, line ${line}`), account!);
    await page.getByLabel(`${column}, line ${line}`).fill('10');
  }
  await page.getByLabel('Date').focus();
  await page.keyboard.press('Enter');
  await expect(page.getByLabel('Date')).toBeFocused();
  expect(await app.call('list_invoices')).toEqual([]);
  expect(await app.balances()).toEqual({});

  await page.goto('/sales/invoices/new?customer=1');
  const post = page.getByRole('button', { name: 'Post invoice', exact: true });
  await expect(post).toHaveAttribute('aria-keyshortcuts', 'Control+Enter');
  await expect(post).toContainText('Ctrl+Enter');
  await page.getByLabel('Rate, line 1').fill('85');
  await page.keyboard.press('Control+Enter');
  await expect(page.getByRole('heading', { name: 'Invoice INV-1001' })).toBeVisible();
});

test("another company opens at its Home, never at the last company's record of the same address", async ({
  app,
  page,
}) => {
  await app.call('save_employee', { employee: ann });
  await page.goto(`/payroll/runs/${await app.call('create_pay_run', { run: aprilRun })}`);
  await expect(page.getByRole('heading', { name: 'Pay run for April 24, 2026' })).toBeVisible();
  await press(page, 'Switch company', 'button');
  await press(page, 'Try the demo', 'button');
  await expect(page.getByText('This is the demo company.')).toBeVisible();
  await expect(page).toHaveURL('/');
  await expect(page.getByText('What would you like to do?')).toBeVisible();
});

test('the focus follows the work: past the menu at first, and to the saved record after a save', async ({
  app,
  page,
}) => {
  const inMenu = () => page.evaluate(() => Boolean(document.activeElement?.closest('nav')));
  await page.goto('/sales');
  await expect(page.getByRole('heading', { name: 'Invoices' })).toBeVisible();
  await page.keyboard.press('Tab');
  await expect(page.getByRole('link', { name: 'Skip to content' })).toBeFocused();
  await page.keyboard.press('Enter');
  await expect(page.getByRole('heading', { name: 'Invoices' })).toBeFocused();

  await app.call('save_customer', { customer: { ...blankContact, name: 'Bakery' } });
  await page.goto('/sales/invoices/new?customer=1');
  await page.getByLabel('Rate, line 1').fill('85');
  await page.keyboard.press('Control+Enter');
  await expect(page.getByRole('heading', { name: 'Invoice INV-1001' })).toBeFocused();
  await page.keyboard.press('Tab');
  expect(await inMenu()).toBe(false);

  // A form that stays where it is keeps the keyboard on the page too.
  await page.goto('/settings');
  await page.getByLabel('Phone').fill('902-555-0100');
  await page.keyboard.press('Enter');
  await expect(page.getByText('Saved.')).toBeVisible();
  await page.keyboard.press('Tab');
  expect(await inMenu()).toBe(false);
});

/** The field is where the user is taken, and says what is wrong under itself. */
async function expectSaidBy(page: Page, label: string, error: string) {
  await expect(page.getByLabel(label, { exact: true })).toBeFocused();
  await expect(page.getByLabel(label, { exact: true })).toBeInViewport();
  await expect(page.getByLabel(label, { exact: true })).toHaveAccessibleDescription(error);
  await expect(page.getByLabel(label, { exact: true })).toHaveAttribute('aria-invalid', 'true');
}

test('an error stands under the field it is about, and goes once the field is changed', async ({ app, page }) => {
  await page.goto('/payroll/employees/new');
  await page.getByLabel('First name').fill('Ann');
  await page.getByLabel('Last name').fill('Lee');
  await page.getByLabel('Social insurance number').fill('123456789');
  await page.getByLabel('Hourly rate').fill('25');
  await page.getByLabel('Usual hours').fill('80');
  await page.keyboard.press('Enter');
  await expectSaidBy(page, 'Social insurance number', "That social insurance number isn't valid. Check for a typo.");
  await page.keyboard.type('0');
  await expect(page.getByLabel('Social insurance number')).toHaveAccessibleDescription('Needed for T4 slips.');

  await page.goto('/sales/customers/new');
  await page.getByLabel('Name', { exact: true }).fill('Deli');
  await page.getByLabel('Payment terms').fill('400');
  await page.keyboard.press('Enter');
  await expectSaidBy(page, 'Payment terms', 'Payment terms must be between 0 and 365 days.');

  await app.transfer('2026-05-02', '1010', '4000', 100000, 'Deposit');
  await page.goto('/reconcile');
  await page.getByLabel('Ending balance').fill('5,000.0x');
  await page.keyboard.press('Control+Enter');
  await expectSaidBy(page, 'Ending balance', "Enter the statement's ending balance like 1234.56.");
});

test('a date or an amount that is wrong says so, and a refused line is marked', async ({ app, page }) => {
  await page.goto('/journal/new');
  await page.getByLabel('Date').fill('2026-02-30');
  await choose(page.getByLabel('Account, line 1'), '6100 · Rent');
  await page.getByLabel('Debit, line 1').fill('10');
  await choose(page.getByLabel('Account, line 2'), '1010 · Chequing Account');
  await page.getByLabel('Credit, line 2').fill('10');
  await app.drawn(page);
  await page.keyboard.press('Control+Enter');
  await expectSaidBy(page, 'Date', 'Enter a valid date (YYYY-MM-DD).');

  await page.getByLabel('Date').fill('2026-02-28');
  await page.getByRole('button', { name: '+ Add line' }).click();
  await page.getByLabel('Debit, line 3').fill('12.345');
  await page.keyboard.press('Tab');
  const places = page.getByText('Debit, line 3: Enter an amount with two decimal places at most, like 1234.56.');
  await expect(places).toBeVisible();
  // The form refuses it before its work, with the cursor in the amount that is wrong.
  await page.keyboard.press('Control+Enter');
  await expect(page.getByLabel('Debit, line 3')).toBeFocused();
  await expect(places).toHaveCount(1);
  await page.getByLabel('Debit, line 3').fill('12.34');
  await expect(places).toBeHidden();

  // A refusal that names a line is said by the lines, with the cursor in the box it names, and marks the line.
  await page.getByLabel('Credit, line 2').fill('22.34');
  await page.keyboard.press('Control+Enter');
  await expect(page.getByRole('alert')).toHaveText('Line 3: choose an account.');
  await expect(page.getByLabel('Account, line 3')).toBeFocused();
  await expect(page.getByRole('row').filter({ has: page.getByLabel('Account, line 3') })).toHaveClass(/refused/);
  await choose(page.getByLabel('Account, line 3'), '6110');
  await expect(page.getByRole('alert')).toBeHidden();
});

test('the setup questions say what is wrong with a number under it', async ({ app, page }) => {
  const { file } = await app.call('create_company', { name: 'Harbour Books', fiscalYearStartMonth: 1, modules: [] });
  await app.call('open_company', { file });
  const press = (name: string | RegExp) => page.getByRole('button', { name }).click();
  await page.goto('/');
  await press("Let's start");
  await page.getByLabel('Province or territory').selectOption('New Brunswick');
  await press('Continue');
  await press('Skip for now');
  await press(/^Partnership/);
  await press(/^January/);
  await press(/^Yes/);
  await press(/^Yes You charge HST at 15%/);
  await page.getByLabel('GST/HST number').fill('12345678 RT 0001');
  await press('Continue');
  await expectSaidBy(
    page,
    'GST/HST number',
    'Your GST/HST number should look like 123456789 RT 0001: your 9-digit business number, RT, then 4 digits.',
  );
  await page.keyboard.type('9');
  await expect(page.getByLabel('GST/HST number')).not.toHaveAttribute('aria-invalid', 'true');
});

test('bad hours in a pay run are said once, under its lines, and keep it from being posted', async ({ app, page }) => {
  await app.call('save_employee', { employee: ann });
  await page.goto(`/payroll/runs/${await app.call('create_pay_run', { run: aprilRun })}`);
  const hours = page.getByLabel('Hours, line 1');
  await hours.fill('8o');
  await page.keyboard.press('Tab');
  const lines = page.getByRole('list').filter({ hasText: 'line 1' });
  await expect(lines).toHaveText('Hours, line 1: Enter hours like 7.5.');
  await expect(hours).toHaveAttribute('aria-invalid', 'true');

  // The question comes only once the run is in a state to be posted.
  await page.getByRole('button', { name: 'Post pay run' }).click();
  await expect(hours).toBeFocused();
  expect(app.questions).toEqual([]);
  await hours.fill('80');
  await page.getByRole('button', { name: 'Post pay run' }).click();
  await expect(page.getByRole('link', { name: 'Print pay stubs' })).toBeVisible();
  expect(app.questions).toHaveLength(1);
});

test('a disabled button says why, and a box in red says what is wrong', async ({ page }) => {
  await page.goto('/payables/owner');
  const record = page.getByRole('button', { name: 'Record reimbursement' });
  for (const [amount, complaint] of [
    ['-50', 'Enter an amount more than zero.'],
    ['5,000.0x', 'Enter an amount like 1234.56.'],
  ]) {
    await page.getByLabel('Amount', { exact: true }).fill(amount!);
    await page.keyboard.press('Tab');
    await expect(record).toBeDisabled();
    await expect(record).toHaveAccessibleDescription('Enter an amount more than zero.');
    await expect(page.getByText(complaint!, { exact: true }).first()).toBeVisible();
  }
  await expect(page.getByLabel('Amount', { exact: true })).toHaveAccessibleDescription('Enter an amount like 1234.56.');
});

test('a picker narrows to what matches the number or name typed, and the arrows and Enter choose from it', async ({
  app,
  page,
}) => {
  await app.call('save_vendor', {
    vendor: { ...blankContact, name: 'Northern Supply', accountNumber: null, taxNumber: null },
  });
  await page.goto('/payables/bills/new');
  const vendor = page.getByLabel('Vendor', { exact: true });
  await expect(vendor).toBeFocused();
  await page.keyboard.type('north');
  await expect(page.getByRole('listbox').getByRole('option')).toHaveText(['Northern Supply', '+ Add a new vendor…']);
  await page.keyboard.press('Enter');
  await expect(vendor).toHaveValue('Northern Supply');
  await expect(vendor).toHaveAttribute('aria-expanded', 'false');

  const account = page.getByLabel('Account, line 1');
  const list = page.getByRole('listbox');
  const marked = () => list.locator('[role=option].active');
  await choose(account, '5000 · Purchases');
  await expect(account).toHaveValue('5000 · Purchases');

  // A number that no account has chooses nothing, says so, and keeps the bill from being posted.
  await account.focus();
  await page.keyboard.type('6400');
  await expect(page.getByText('Account, line 1: Nothing matches “6400”.')).toBeVisible();
  await page.keyboard.press('Enter');
  await page.keyboard.press('Control+Enter');
  await expect(account).toBeFocused();
  await expect(account).toHaveValue('6400');
  expect(await app.call('list_bills')).toEqual([]);
  await page.keyboard.press('Escape');
  await expect(account).toHaveValue('5000 · Purchases');
  await expect(page.getByText('Nothing matches')).toHaveCount(0);

  // The list holds only what matches, the best match marked; the arrows move on from it and Enter takes it.
  await page.keyboard.press('ArrowDown');
  const everything = await list.getByRole('option').count();
  await page.keyboard.type('61');
  const shown = await list.getByRole('option').allTextContents();
  expect(shown.length).toBeGreaterThan(1);
  expect(shown.length).toBeLessThan(everything);
  expect(shown.every((label) => label.includes('61'))).toBe(true);
  await expect(marked()).toHaveText('6100 · Rent');
  await page.keyboard.press('ArrowDown');
  await expect(marked()).toHaveText('6110 · Utilities');
  await expect(account).toHaveAttribute('aria-activedescendant', (await marked().getAttribute('id'))!);
  await page.keyboard.press('Enter');
  await expect(account).toHaveValue('6110 · Utilities');
  await expect(list).toBeHidden();

  // Part of a name is enough, and Tab takes the match as the cursor moves on.
  await account.focus();
  await page.keyboard.type('utilit');
  await expect(list.getByRole('option')).toContainText(['6110 · Utilities']);
  await page.keyboard.press('Escape');
  await expect(account).toHaveValue('6110 · Utilities');
  await page.keyboard.type('rent');
  await page.keyboard.press('Tab');
  await expect(account).toHaveValue('6100 · Rent');
  await expect(page.getByLabel('Description, line 1')).toBeFocused();
});

test('a memo, a description or a name takes no more than the books keep of it', async ({ page }) => {
  const pasted = 'x'.repeat(5000);
  await page.goto('/journal/new');
  await page.getByLabel('Memo').fill(pasted);
  await page.getByLabel('Description, line 1').fill(pasted);
  await expect(page.getByLabel('Memo')).toHaveValue('x'.repeat(4000));
  await expect(page.getByLabel('Description, line 1')).toHaveValue('x'.repeat(4000));

  await page.goto('/sales/customers/new');
  await page.getByLabel('Name', { exact: true }).fill(pasted);
  await expect(page.getByLabel('Name', { exact: true })).toHaveValue('x'.repeat(200));
});
