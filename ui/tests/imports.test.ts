import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { choose, expect, test, type App } from './support/app';

function offerFile(app: App, name: string, lines: string[]) {
  writeFileSync(path.join(app.home, name), lines.join('\n'));
  app.chosenFiles.push(path.join(app.home, name));
}

test('QuickBooks reports are reviewed, corrected and imported', async ({ app, page }) => {
  await app.openCompany();
  await page.goto('/settings/import');
  const button = (name: string) => page.getByRole('button', { name, exact: true });
  await expect(button('Read reports')).toBeDisabled();

  const reports = {
    'Account List': ['Account,Type', 'Main Street Bank,Bank', 'Accounts Payable (A/P),Accounts Payable (A/P)'],
    'Trial Balance': [',Debit,Credit', 'Main Street Bank,900', 'Accounts Payable (A/P),,250', 'Partner Loan,,650'],
    'Vendor Contact List': ['Vendor,City', 'Acme Supplies,Halifax'],
    'Unpaid Bills': [',Date,Num,Open Balance', 'Acme Supplies', ',15/12/2025,A-7,250'],
    'Employee Details': ['Employee', 'Sam Rivers'],
  };
  for (const [name, lines] of Object.entries(reports)) {
    offerFile(app, `${name}.csv`, lines);
    await page.getByRole('listitem', { name }).getByRole('button').click();
    await expect(page.getByText(`${name}.csv`)).toBeVisible();
  }
  await button('Read reports').click();

  // What QuickBooks paid and deducted this year is carried over as payroll openings, which the screen points to.
  await expect(page.getByRole('link', { name: 'Switching payroll mid-year' })).toHaveAttribute(
    'href',
    '/payroll/opening',
  );
  await expect(page.getByText("aren't carried over")).toHaveCount(0);
  await expect(page.getByText('Choose a type for 1 account(s).')).toBeVisible();
  // Said in words by the box and by the button it keeps from working, not only by a red box.
  await expect(page.getByText('Choose a type for the new account.')).toBeVisible();
  await expect(page.getByText('Choose a type for each new account first.')).toBeVisible();
  await page.getByLabel('Type for Partner Loan').selectOption('Liabilities');
  await expect(page.getByText('Choose a type for the new account.')).toBeHidden();
  await expect(page.getByText('Choose a type for each new account first.')).toBeHidden();
  await expect(button('Import')).toBeDisabled();
  await page.getByLabel('Balances as of').fill('2025-12-31');
  await page.getByLabel('Number for Partner Loan').fill('2000');
  // An account that the picker's text doesn't match stops the import before its question.
  const bank = page.getByLabel('Main Street Bank goes to');
  const asked = app.questions.length;
  await bank.fill('9999');
  await button('Import').click();
  await expect(bank).toBeFocused();
  expect(app.questions).toHaveLength(asked);
  await choose(bank, '1010');
  await button('Import').click();
  await expect(page.getByRole('alert')).toHaveText('Partner Loan: Account number 2000 is already in use.');

  await page.getByLabel('Number for Partner Loan').fill('2750');
  await button('Import').click();
  await expect(page.getByText('1 unpaid bill(s) and credit(s) added as opening balances.')).toBeVisible();
  expect(app.questions.at(-1)).toContain('as of December 31, 2025?');
  expect(await app.balances()).toEqual({ 1010: 90000, 2000: -25000, 2750: -65000 });
  await button('Import more').click();
  await expect(button('Read reports')).toBeDisabled();
});

test('a Wave export is imported once, with the plan held still meanwhile', async ({ app, page }) => {
  await app.openCompany();
  await page.goto('/settings/import');
  await page.getByRole('link', { name: 'Wave' }).click();
  const button = (name: string) => page.getByRole('button', { name, exact: true });
  const sale = [
    'Transaction ID,Transaction Date,Account Name,Account Group,Account Type,Debit Amount,Credit Amount,Customer',
    '1,2026-01-15,Accounts Receivable,Asset,System Receivable Invoice,115,,Bakery',
    '1,2026-01-15,Catering,Other,,,100,Bakery',
    '1,2026-01-15,HST,Liability,Sales Tax on Sales,,15,Bakery',
  ];
  async function readExport() {
    offerFile(app, 'accounting.csv', sale);
    await page.getByRole('heading', { name: 'Move from Wave' }).waitFor();
    await button('Choose file…').click();
    await button('Read export').click();
    await expect(button('Import')).toBeDisabled();
    await choose(page.getByLabel('Catering goes to'), '4000');
  }

  await readExport();
  await expect(page.getByText('Split: sales to 2100')).toBeVisible();
  await expect(page.getByRole('row', { name: 'Bakery Owes you $115.00' })).toBeVisible();
  const release = app.holdReply('wave_import');
  await button('Import').click();
  await expect(page.getByText('Nothing is saved until all of it is in.')).toBeVisible();
  await expect(page.getByLabel('Catering goes to')).toBeDisabled();
  release();
  await expect(page.getByText('1 unpaid invoice or credit set up in Receivables.')).toBeVisible();
  expect(app.questions).toEqual(['Bring 1 transaction from Wave into these books?']);
  expect(await app.balances()).toEqual({ 1100: 11500, 2100: -1500, 4000: -10000 });

  await button('Done').click();
  await readExport();
  await expect(page.getByText('Everything in this export is already in the books.')).toBeVisible();
  await expect(button('Import')).toBeDisabled();
  await page.getByRole('button', { name: 'Only accounts, vendors and customers' }).click();
  await expect(button('Import')).toBeEnabled();

  // A later export's payment is set against the invoice that the first one left open.
  await page.getByRole('button', { name: 'Everything' }).click();
  await button('Back').click();
  offerFile(app, 'accounting.csv', [
    ...sale,
    '2,2026-02-01,Bank,Asset,Cash and Bank,115,,',
    '2,2026-02-01,Accounts Receivable,Asset,System Receivable Invoice,,115,Bakery',
  ]);
  await button('Read export').click();
  await choose(page.getByLabel('Catering goes to'), '4000');
  await expect(page.getByRole('heading', { name: 'What the new transactions change on their accounts' })).toBeVisible();
  await expect(page.getByRole('row', { name: 'Bakery Paid you, or was credited $115.00' })).toBeVisible();
  await choose(page.getByLabel('Bank goes to'), '1010');
  await button('Import').click();
  await expect(page.getByText("1 customer's balance brought up to date in Receivables.")).toBeVisible();
  expect(await app.balances()).toEqual({ 1010: 11500, 2100: -1500, 4000: -10000 });
});
