/** Takes the pictures of the help and the README from the demo company: `npm run pictures`, after a build. */
import type { Locator, Page } from '@playwright/test';
import path from 'node:path';
import { choose, expect, test } from '../tests/support/app';

const helpFolder = path.resolve(import.meta.dirname, '../src/lib/help/images');
const readmeFolder = path.resolve(import.meta.dirname, '../../docs/images');

async function settle(page: Page) {
  await expect(page.locator('[aria-busy="true"]')).toHaveCount(0);
  await page.evaluate(() => (document.activeElement as HTMLElement).blur());
  await page.mouse.move(0, 0);
}

/** The page's content from the top of `first` to the bottom of `last`: all of it unless they are given. */
async function take(page: Page, name: string, first?: Locator, last = first) {
  await settle(page);
  const top = (await (first ?? header(page)).boundingBox())!;
  const bottom = (await (last ?? page.locator('main > :visible').last()).boundingBox())!;
  const margin = 12;
  const clip = {
    x: top.x - margin,
    y: top.y - margin,
    width: Math.max(top.width, bottom.width) + 2 * margin,
    height: bottom.y + bottom.height - top.y + 2 * margin,
  };
  await page.screenshot({ path: path.join(helpFolder, `${name}.png`), clip, animations: 'disabled' });
}

function header(page: Page): Locator {
  return page.locator('main header').first();
}

function card(page: Page, text: string): Locator {
  return page.locator('main .surface').filter({ hasText: text }).first();
}

async function fillBill(page: Page, vendor: string, number: string, description: string, amount: string) {
  await page.goto('/payables/bills/new');
  await choose(page.getByLabel('Vendor', { exact: true }), vendor);
  await page.getByLabel('Bill number').fill(number);
  await page.getByLabel('Description, line 1').fill(description);
  await page.getByLabel('Amount, line 1').fill(amount);
}

test.use({ viewport: { width: 1160, height: 1600 } });

test.beforeEach(async ({ app, page }) => {
  // The demo is dated from the real day.
  await page.clock.setFixedTime(new Date());
  await app.call('open_demo');
});

test('journal', async ({ page }) => {
  await page.goto('/journal/new');
  await page.getByLabel('Memo').fill('Rent for the storage unit');
  await choose(page.getByLabel('Account, line 1'), 'Rent');
  await page.getByLabel('Debit, line 1').fill('240');
  await choose(page.getByLabel('Account, line 2'), 'Chequing');
  await page.getByLabel('Credit, line 2').fill('240');
  await take(page, 'journal-new-entry');

  const lastMonth = new Date(Date.now() - 32 * 24 * 3600 * 1000).toISOString().slice(0, 10);
  await page.getByLabel('Date').fill(lastMonth);
  await page.getByLabel('Repeats').selectOption('Every month');
  await page.getByRole('button', { name: 'Post entry' }).click();
  await page.getByRole('link', { name: 'Change and post' }).waitFor();
  await page.goto('/');
  await take(page, 'recurring-due', header(page), page.locator('main > *', { hasText: 'entries due' }));
});

test('bills', async ({ page }) => {
  await fillBill(page, 'Nova Power', 'NP-20418', 'Electricity', '312.40');
  await take(page, 'bill-enter');

  await fillBill(page, 'Maritime Office Supply', 'MOS-5127', 'Receipt paper and price tags', '64.00');
  await take(page, 'owner-enter-bill');
  await page.getByRole('button', { name: 'Post bill' }).click();
  await page.getByRole('link', { name: 'Pay this bill' }).click();
  await choose(page.getByLabel('Paid from'), 'Due to Owner');
  await take(page, 'owner-pay-bill');
  await page.getByRole('button', { name: 'Record payment' }).click();
  await page.getByRole('heading', { name: 'Payment to' }).waitFor();

  await page.goto('/payables/owner');
  await page.getByLabel('Reference').fill('E-transfer');
  await take(page, 'owner-balance');
  await take(page, 'owner-reimburse', card(page, 'Record reimbursement'));
});

test('invoices', async ({ page, services }) => {
  await page.goto('/sales/invoices/new');
  await choose(page.getByLabel('Customer'), 'Halifax Harbour Tours');
  await page.getByLabel('Description, line 1').fill('Rain jackets for the crew');
  await page.getByLabel('Qty, line 1').fill('6');
  await page.getByLabel('Rate, line 1').fill('95');
  await take(page, 'invoice-new');

  services.on('GET api.stripe.com/v1/payment_links', { body: {} });
  await page.goto('/settings/invoicing');
  await page.getByLabel('Stripe key').fill('rk_test_000000000000abcd');
  await page.getByRole('button', { name: 'Connect Stripe' }).click();
  await take(page, 'stripe-connected', card(page, 'Disconnect'));
});

test('GST/HST', async ({ page }) => {
  await page.goto('/gst-hst');
  await page.getByLabel('The CRA has you file').selectOption('quarterly');
  const finished = page.getByRole('row', { name: /\$[1-9][\d,.]+ (Ready to file|Overdue)/ }).last();
  await take(page, 'gst-hst-periods', header(page), page.getByRole('table').first());
  await finished.click();
  await page.getByLabel('Date filed').waitFor();
  await take(page, 'gst-hst-return');
  await page.getByRole('button', { name: 'Mark as filed' }).click();
  await take(page, 'gst-hst-payment', card(page, 'Record the payment to the CRA'));
});

test('reconciling', async ({ page }) => {
  await page.goto('/reconcile');
  await page.getByLabel('Ending balance').fill('31,480.25');
  await take(page, 'reconcile-start');
  await page.getByRole('button', { name: 'Start reconciling' }).click();
  const boxes = page.getByLabel('On the statement:');
  for (const index of [0, 1, 2, 4]) await boxes.nth(index).check();
  await take(page, 'reconcile-ticking', header(page), page.getByRole('row').nth(6));
});

test('payroll', async ({ page }) => {
  await page.goto('/payroll');
  await page.getByRole('button', { name: 'New pay run' }).click();
  await page.getByRole('button', { name: 'Start pay run' }).click();
  await take(page, 'payroll-run', header(page), card(page, 'Net pay'));
});

test('README', async ({ page }) => {
  await page.setViewportSize({ width: 1280, height: 800 });
  const screens = { invoices: '/sales', 'profit-and-loss': '/reports/profit-and-loss', 'pay-run': '/payroll/runs/6' };
  for (const [name, address] of Object.entries(screens)) {
    await page.goto(address);
    await page.getByRole('table').first().waitFor();
    await settle(page);
    await page.screenshot({ path: path.join(readmeFolder, `${name}.png`), animations: 'disabled' });
  }
});
