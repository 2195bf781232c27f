import AxeBuilder from '@axe-core/playwright';
import type { Page } from '@playwright/test';
import { readdirSync } from 'node:fs';
import path from 'node:path';
import { blankContact } from '../src/lib/subledger/contacts';
import { expect, test, today, type App } from './support/app';
import { ann, aprilRun } from './support/employees';
import { addVendor, postBill } from './support/payables';
import { postSale } from './support/sales';

const routes = readdirSync(path.resolve(import.meta.dirname, '../src/routes'), { recursive: true, encoding: 'utf8' })
  .filter((file) => path.basename(file) === '+page.svelte')
  .map((file) => path.join('/', path.dirname(file)));

/** For the screens that are always about something. */
const queries: Record<string, string> = {
  '/gst-hst/return': '?from=2026-01-01&to=2026-12-31',
  '/payables/apply': '?payment=1',
  '/sales/apply': '?payment=1',
};

/** One of everything, so that 1 is the id of whatever a route asks for. */
async function fillBooks(app: App) {
  const accountId = await app.account('1010');
  const payment = { date: today, accountId, amountCents: 2000, reference: '', memo: '', allocations: [] };
  await addVendor(app);
  await postBill(app, 12000);
  await app.call('create_bill_payment', { payment: { ...payment, vendorId: 1, chequeNumber: 1, isRefund: false } });
  await app.call('save_customer', { customer: { ...blankContact, name: 'Bakery' } });
  await postSale(app, '2026-05-01', 45000);
  await app.call('create_customer_payment', { payment: { ...payment, customerId: 1 } });

  await app.call('save_employee', { employee: ann });
  await app.call('post_pay_run', { id: await app.call('create_pay_run', { run: aprilRun }) });
  const roe = await app.call('roe_defaults', { employeeId: 1 });
  await app.call('save_roe', { roe: { ...roe, contactName: 'Pat', contactPhone: '902-555-0100' } });

  const lines = [{ itemId: null, description: 'Shelves', quantity: null, unitCostCents: null, valueCents: 5000 }];
  await app.call('save_inventory_count', { count: { id: null, date: today, memo: '', lines }, post: true });
  await app.call('start_reconciliation', { accountId, statement: { statementDate: today, statementBalanceCents: 0 } });
}

async function expectSound(page: Page, address: string) {
  await page.goto(address);
  await expect(page.getByRole('heading', { level: 1 }), address).toBeVisible();
  await expect(page.locator('[aria-busy="true"]'), address).toHaveCount(0);
  expect.soft(await page.getByRole('alert').allInnerTexts(), address).toEqual([]);
  const overflow = await page.evaluate(() => document.documentElement.scrollWidth - innerWidth);
  expect.soft(overflow, `${address} scrolls sideways`).toBeLessThanOrEqual(0);

  const { violations } = await new AxeBuilder({ page }).setLegacyMode().analyze();
  const serious = violations.filter(({ impact }) => impact === 'serious' || impact === 'critical');
  expect
    .soft(
      serious.flatMap(({ id, nodes }) => nodes.map(({ html }) => `${id}: ${html}`)),
      address,
    )
    .toEqual([]);
}

test.use({ viewport: { width: 1000, height: 640 } });

for (const [area, addresses] of Object.entries({
  payables: routes.filter((route) => route.startsWith('/payables')),
  payroll: routes.filter((route) => route.startsWith('/payroll')),
  sales: routes.filter((route) => route.startsWith('/sales')),
  other: routes.filter((route) => !/^\/(payables|payroll|sales)/.test(route)),
})) {
  test(`the ${area} screens open in the smallest window, and are accessible`, async ({ app, page }) => {
    test.slow();
    await app.openCompany({ province: 'NS' });
    await fillBooks(app);
    for (const route of addresses) {
      await expectSound(page, route.replace('[id]', '1').replace('[slug]', 'bills') + (queries[route] ?? ''));
    }
  });
}

test("the page of a record that isn't there says so under its heading, with a way back", async ({ app, page }) => {
  await app.openCompany();
  // Deleted or never made, and addresses that name no row at all.
  const ids = ['9', 'None', '0', '-1', '1.5', 'abc', '99999999999999999999'];
  for (const route of routes.filter((route) => route.includes('[id]'))) {
    for (const id of ids) {
      const address = route.replace('[id]', id);
      await page.goto(address);
      await expect(page.getByRole('alert'), address).toHaveText(/^\s*[A-Z][A-Za-z ]* not found\.\s*$/);
      await expect(page.getByRole('heading', { level: 1 }), address).toBeVisible();
      await expect(page.locator('main header > a'), `${address} leads back`).toBeVisible();
    }
  }
});
