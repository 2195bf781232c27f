import { expect, test, today } from './support/app';

test('a new user names a business, answers the questions and arrives in its books', async ({ app, page }) => {
  const press = (name: string | RegExp) => page.getByRole('button', { name }).click();
  await page.goto('/');
  await page.getByLabel('Business name').fill('!!!');
  await press('Set up company');
  await expect(page.getByRole('alert')).toHaveText('Company name must contain letters or numbers.');
  await page.getByLabel('Business name').fill('Harbour Books');
  await press('Set up company');

  await press("Let's start");
  await press('Continue');
  await expect(page.getByRole('alert')).toHaveText('Choose where your business is.');
  await page.getByLabel('Province or territory').selectOption('New Brunswick');
  await press('Continue');
  await page.getByLabel('Postal code').fill('e1c 1a1');
  await press('Continue');
  await press(/^Partnership/);
  await press(/^January/);
  await press(/^Yes/);
  await press(/^Yes You charge HST at 15%/);
  await page.getByLabel('GST/HST number').fill('123456789 rt 0001');
  await press('Quarterly');
  await press('Continue');
  await press(/^No/);
  await expect(page.getByText('Question 9 of 9')).toBeVisible();
  await press(/^No/);
  // Without bills, a registrant is shown how a purchase keeps its tax, at the province's rate.
  await expect(
    page.getByText('for a receipt of $57.50 with HST at 15%, debit the expense $50.00 and HST/GST Paid $7.50'),
  ).toBeVisible();
  await press('Finish and open my books');

  await expect(page.getByRole('link', { name: "Owner's Draws" }).first()).toBeVisible();
  await expect(page).toHaveTitle('Harbour Books · Quorin Accounting');
  expect(await app.call('current_company')).toMatchObject({
    businessNumber: '123456789',
    gstHstNumber: '123456789RT0001',
    postalCode: 'E1C 1A1',
    modules: ['sales_tax', 'sales'],
    setupDone: true,
  });
  expect((await app.call('gst_hst_periods', { date: today, today }))[0]).toBe('quarterly');
});

test('answering the questions again keeps held pay while payroll stays on', async ({ app, page }) => {
  await app.openCompany({ province: 'NS', businessStructure: 'corporation' });
  await page.goto('/settings/features');
  await page.getByRole('button', { name: 'Answer the setup questions' }).click();
  await page.getByRole('button', { name: "Let's start" }).click();
  for (let question = 1; question <= 12; question++) {
    await expect(page.getByText(`Question ${question} of 12`)).toBeVisible();
    await page.getByRole('button', { name: /^(Continue|Skip for now)$/ }).click();
  }
  await page.getByRole('button', { name: 'Finish and open my books' }).click();
  await expect(page.getByRole('link', { name: 'Held Pay' })).toBeVisible();
  expect((await app.call('current_company'))?.modules).toContain('held_pay');
});

test('switching company keeps the folded menu groups', async ({ app, page }) => {
  await app.openCompany({ name: 'Beta Bakery' });
  await app.openCompany({ name: 'Alpha Auto' });
  await page.goto('/journal');
  const menu = page.getByRole('navigation', { name: 'Main' });
  await menu.getByRole('button', { name: 'Reports' }).click();
  await menu.getByRole('button', { name: 'Accounting' }).click();

  await menu.getByRole('button', { name: 'Switch company' }).click();
  await page.getByRole('button', { name: 'Beta Bakery' }).click();
  await expect(menu).toContainText('Beta Bakery');
  await expect(menu.getByRole('link', { name: 'Balance Sheet' })).toBeHidden();
  await menu.getByRole('button', { name: 'Accounting' }).click();
  await expect(menu.getByRole('link', { name: 'General Journal' })).toBeVisible();
});

test('companies of one name are told apart by their latest entries and their files', async ({ app, page }) => {
  await app.openCompany({ name: 'Alpha Auto' });
  await app.openCompany({ name: 'Tidewater Outfitters' });
  await app.transfer('2026-03-03', '1010', '3000', 100);
  await app.openCompany({ name: 'Tidewater Trial' });
  const trial = await app.call('current_company');
  await app.call('update_company_details', { details: { ...trial!, name: 'Tidewater Outfitters' } });
  await app.call('close_company');

  await page.goto('/');
  const companies = page.getByRole('button', { name: /Open →$/ });
  await expect(companies).toHaveText([
    /^AA Alpha Auto\s*Open →$/,
    /Tidewater Outfitters\s*Latest entry March 3, 2026 · tidewater-outfitters\.sqlite/,
    /Tidewater Outfitters\s*No entries yet · tidewater-trial\.sqlite/,
  ]);
});
