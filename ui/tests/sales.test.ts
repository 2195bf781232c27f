import { blankContact } from '../src/lib/subledger/contacts';
import { choose, expect, test, today } from './support/app';
import { tabAndType } from './support/keyboard';
import { postSale } from './support/sales';

test.beforeEach(async ({ app }) => {
  await app.openCompany({ province: 'NS' });
  await app.call('save_customer', { customer: { ...blankContact, name: 'Bakery', termsDays: 15 } });
});

test('a new customer is invoiced from the keyboard, and pays', async ({ app, page }) => {
  await page.goto('/sales/invoices/new');
  await expect(page.getByLabel('Tax code, line 1')).toHaveValue(/\d/);
  await expect(page.getByLabel('Customer')).toBeFocused();
  await page.keyboard.type('add a new');
  await page.keyboard.press('Enter');
  await expect(page.getByLabel("New customer's name")).toBeFocused();
  await page.keyboard.type('Deli\n');
  await expect(page.getByLabel('Due date')).toHaveValue('2026-07-15');
  // Along the line as it reads: its account, kept, then its description, and across.
  await tabAndType(page, ['', '', 'June work', '', 'Design', '2.5', '85']);
  await page.keyboard.press('Control+Enter');
  await expect(page.getByRole('heading', { name: 'Invoice INV-1001' })).toBeVisible();
  expect(await app.balances()).toEqual({ 1100: 24225, 2100: -2975, 4000: -21250 });

  await page.getByRole('link', { name: 'Receive payment' }).click();
  await expect(page.getByLabel('Payment on invoice INV-1001')).toHaveValue('242.25');
  await page.getByLabel('Amount received').fill('250');
  await expect(page.getByText("$7.75 isn't applied to an invoice. It stays on Deli's account")).toBeVisible();
  await page.getByRole('button', { name: 'Record payment of $250.00' }).click();
  await expect(page.getByRole('row', { name: 'Invoice INV-1001 applied June 15, 2026 $242.25' })).toBeVisible();

  await page.getByRole('button', { name: 'Refund' }).click();
  await page.getByRole('button', { name: 'Record refund' }).click();
  await expect(page.getByRole('link', { name: `Refund ${today}` })).toBeVisible();
  await page.getByRole('button', { name: 'Void' }).click();
  await expect(page.getByText('Voided', { exact: true })).toBeVisible();

  // The refund has lost its payment, so the customer owes that too.
  await page.goto('/sales/customers/2');
  await expect(page.getByText('Owes you').locator('..')).toContainText('Owes you $250.00');
  expect((await app.balances())[1100]).toBe(25000);
});

test('what customers owe counts what they paid ahead, as Accounts Receivable does', async ({ app, page }) => {
  await postSale(app, '2026-03-01', 50000);
  const accountId = await app.account('1010');
  const payment = { customerId: 1, date: '2026-03-02', accountId, amountCents: 50000, allocations: [] };
  await app.call('create_customer_payment', { payment: { ...payment, reference: '', memo: '' } });
  await page.goto('/sales');
  await expect(page.getByText('Customers owe you').locator('..')).toContainText('$0.00');
  await expect(page.getByRole('row', { name: 'INV-1001' })).toContainText('$500.00');
  expect((await app.balances())[1100]).toBeUndefined();
  await page.getByRole('button', { name: 'Drafts' }).click();
  await expect(page.getByText('No draft invoices.')).toBeVisible();
});

test('each tab of the invoices shows what it names, as the books answer for it', async ({ app, page }) => {
  const paid = await postSale(app, '2026-03-01', 10000);
  await postSale(app, '2026-04-01', 20000);
  const accountId = await app.account('1010');
  const allocations = [{ invoiceId: paid, amountCents: 10000 }];
  const payment = { customerId: 1, date: '2026-03-02', accountId, amountCents: 10000, allocations };
  await app.call('create_customer_payment', { payment: { ...payment, reference: '', memo: '' } });
  await page.goto('/sales');
  const shown = (number: string) => page.getByRole('row', { name: number });
  await expect(shown('INV-1002')).toBeVisible();
  await expect(shown('INV-1001')).toBeHidden();
  await page.getByRole('button', { name: 'Paid', exact: true }).click();
  await expect(shown('INV-1001')).toBeVisible();
  await expect(shown('INV-1002')).toBeHidden();
  await page.getByRole('button', { name: 'All', exact: true }).click();
  await expect(shown('INV-1002')).toBeVisible();
  await expect(shown('INV-1001')).toBeVisible();
});

test('books with no invoice say so, and books whose every invoice is paid list them', async ({ app, page }) => {
  await page.goto('/sales');
  await expect(page.getByText('No invoices yet.')).toBeVisible();
  const paid = await postSale(app, '2026-03-01', 10000);
  const accountId = await app.account('1010');
  const allocations = [{ invoiceId: paid, amountCents: 10000 }];
  const payment = { customerId: 1, date: '2026-03-02', accountId, amountCents: 10000, allocations };
  await app.call('create_customer_payment', { payment: { ...payment, reference: '', memo: '' } });
  await page.goto('/sales');
  await page.getByRole('button', { name: 'Paid', exact: true }).click();
  await expect(page.getByRole('row', { name: 'INV-1001' })).toBeVisible();
  await expect(page.getByText('No invoices yet.')).toBeHidden();
});

test("a draft follows the customer's terms until its due date is typed, and is posted later", async ({ app, page }) => {
  await page.goto('/sales/invoices/new?customer=1');
  await page.getByLabel('Invoice date').fill('2026-01-20');
  await expect(page.getByLabel('Due date')).toHaveValue('2026-02-04');
  await page.getByLabel('Due date').fill('2026-03-01');
  await page.getByLabel('Invoice date').fill('2026-01-21');
  await page.getByLabel('Rate, line 1').fill('100');
  await page.getByRole('button', { name: 'Save as draft' }).click();

  await page.getByRole('link', { name: 'Draft invoice' }).click();
  await expect(page.getByLabel('Due date')).toHaveValue('2026-03-01');
  expect(await app.balances()).toEqual({});
  await page.getByRole('button', { name: 'Post and copy' }).click();
  await expect(page.getByText('Invoice INV-1001 was posted. This is a copy of it')).toBeVisible();
  await expect(page.getByLabel('Due date')).toHaveValue('2026-02-05');
  await expect(page.getByLabel('Rate, line 1')).toHaveValue('100.00');
});

test('a credit note goes to the oldest invoices first, and can be taken off again', async ({ app, page }) => {
  await postSale(app, '2026-02-01', 7000);
  await postSale(app, '2026-01-01', 6000);
  await page.goto(`/sales/invoices/${await postSale(app, '2026-03-01', 10000, true)}`);
  await page.getByRole('link', { name: 'Apply to invoices' }).click();
  await page.getByRole('button', { name: 'Apply to the oldest invoices first' }).click();
  await expect(page.getByLabel('Apply to invoice INV-1001')).toHaveValue('40.00');
  await page.getByRole('button', { name: 'Apply $100.00' }).click();
  await expect(page.getByText('Credit left: $0.00')).toBeVisible();
  await expect(page.getByRole('button', { name: 'Void' })).toBeHidden();

  await page.getByRole('row', { name: 'INV-1002' }).getByRole('button', { name: 'Remove' }).click();
  await expect(page.getByText('Credit left: $60.00')).toBeVisible();
});

test('opening balances reach the aging and the statement', async ({ app, page }) => {
  await page.goto('/sales/opening');
  await page.getByLabel('Due date, row 1').fill('2026-04-01');
  await page.getByLabel('Owed as of').fill('2026-03-01');
  await page.getByLabel('Amount owed, row 1').fill('1234.56');
  await page.getByRole('button', { name: 'Post opening balances' }).click();
  await expect(page.getByRole('alert')).toContainText('Row 1: choose the customer');
  await choose(page.getByLabel('Customer, row 1'), 'Bakery');
  await page.getByRole('button', { name: 'Post opening balances' }).click();
  await expect(page.getByRole('row', { name: 'OPEN-1 Bakery 2026-03-01' })).toContainText(
    'Overdue since April 2, 2026',
  );
  expect(app.questions).toEqual(['Post 1 opening balance totalling $1,234.56?']);

  await app.transfer(today, '1100', '4000', 500);
  await page.goto('/sales/aging');
  await page.getByLabel('Show each invoice and credit').check();
  await expect(page.getByRole('row', { name: 'Invoice OPEN-1 · due 2026-04-01 · 75 days late' })).toBeVisible();
  await expect(page.getByText('$5.00 more than the invoices above')).toBeVisible();

  await page.getByRole('link', { name: 'Bakery' }).click();
  await page.getByRole('link', { name: 'Statement' }).click();
  await expect(page.getByText('March 1, 2026 to June 15, 2026')).toBeVisible();
  await expect(page).toHaveTitle('Statement · Bakery · Acme Ltd.');
  await page.getByRole('link', { name: 'Bakery' }).click();
  await expect(page).toHaveTitle('Acme Ltd. · Quorin Accounting');
});

test("a credit a customer held is taken with its minus sign, and isn't money in the bank", async ({ app, page }) => {
  await page.goto('/sales/opening');
  await choose(page.getByLabel('Customer, row 1'), 'Bakery');
  await page.getByLabel('Amount owed, row 1').fill('-250');
  await page.getByRole('button', { name: 'Post opening balances' }).click();
  await expect(page.getByRole('row', { name: /OPEN-1 · credit note Bakery/ })).toBeVisible();
  expect(app.questions).toEqual(['Post 1 opening balance totalling ($250.00)?']);
  expect(await app.balances()).toEqual({ 1100: -25000, 3900: 25000 });
});

test('a customer made inactive is listed only on request', async ({ page }) => {
  await page.goto('/sales/customers/1');
  await page.getByLabel('Active').uncheck();
  // The second would read as 30.
  for (const terms of ['30.5', '0000000030']) {
    await page.getByLabel('Payment terms').fill(terms);
    await page.getByRole('button', { name: 'Save changes' }).click();
    await expect(page.getByRole('alert')).toHaveText('Enter the payment terms as a whole number of days, like 30.');
  }
  await page.getByLabel('Payment terms').fill('30');
  await page.getByRole('button', { name: 'Save changes' }).click();
  await page.getByLabel('Show inactive customers (1)').check();
  await expect(page.getByRole('row', { name: 'Bakery (inactive)' })).toBeVisible();
});

test('Email opens the mail program, or offers to copy the message where there is none', async ({ app, page }) => {
  await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
  await app.call('save_customer', { customer: { ...blankContact, name: 'Deli', email: 'jo@deli.ca' } });
  await page.goto('/sales/customers/2/statement');
  await page.getByRole('button', { name: 'Email' }).click();
  await expect.poll(() => app.mails).toEqual([expect.stringMatching(/^mailto:jo@deli\.ca\?subject=Statement%20from/)]);

  app.hasMailProgram = false;
  await page.getByRole('button', { name: 'Email' }).click();
  await expect(page.getByRole('status')).toContainText('No mail program is set up on this computer.');
  const clipboard = () => page.evaluate(() => navigator.clipboard.readText());
  await page.keyboard.press('Tab');
  await page.keyboard.press('Enter');
  await expect(page.getByRole('button', { name: 'Copied' })).toBeFocused();
  expect(await clipboard()).toBe('jo@deli.ca');
  await page.getByRole('button', { name: 'Copy message' }).click();
  expect(await clipboard()).toMatch(/^Hello,\n\nPlease find attached your statement for .+\n\nThank you!$/);
  await page.getByRole('button', { name: 'Copy subject' }).click();
  expect(await clipboard()).toMatch(/^Statement from Acme Ltd\. · June 15, 2026$/);

  await page.keyboard.press('Escape');
  await expect(page.getByRole('status')).toBeHidden();
  expect(app.mails).toHaveLength(1);
});

test("an invoice's dates are refused under the date that is wrong, and a retyped date leaves the due date", async ({
  app,
  page,
}) => {
  await page.goto('/sales/invoices/new?customer=1');
  await page.getByLabel('Invoice date').fill('2026-01-20');
  await expect(page.getByLabel('Due date')).toHaveValue('2026-02-04');
  await page.getByLabel('Rate, line 1').fill('100');
  await page.getByLabel('Invoice date').fill('');
  await page.keyboard.press('Control+Enter');
  await expect(page.getByLabel('Invoice date')).toBeFocused();
  await expect(page.getByText('Enter a valid date (YYYY-MM-DD).')).toBeVisible();
  await expect(page.getByLabel('Due date')).toHaveValue('2026-02-04');

  await page.getByLabel('Invoice date').fill('2026-01-20');
  await page.getByLabel('Due date').fill('2026-01-01');
  await page.keyboard.press('Control+Enter');
  await expect(page.getByLabel('Due date')).toBeFocused();
  await expect(page.getByText("The due date can't be before the invoice date.")).toBeVisible();
  expect(await app.call('list_invoices', { customerId: null })).toEqual([]);
});
