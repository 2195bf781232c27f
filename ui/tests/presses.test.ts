/**
 * A press posts what every field shows: it first takes in what each field shows, as leaving it would, and where that
 * changes the rest of the form it shows the change and posts nothing, nor does a press that follows too soon after.
 */
import type { Page } from '@playwright/test';
import { blankContact } from '../src/lib/subledger/contacts';
import { expect, test } from './support/app';
import { addVendor, postBill } from './support/payables';

test.beforeEach(({ app }) => app.openCompany({ province: 'NS' }));

/** Longer than the double-click time that the page keeps to where the desktop doesn't say. */
const seen = 500;

/** Types over what a box holds, from the keyboard, leaving the cursor in it. */
async function typeOver(page: Page, label: string, text: string) {
  await page.getByLabel(label, { exact: true }).click();
  await page.keyboard.press('ControlOrMeta+a');
  await page.keyboard.type(text);
}

const presses: [string, (page: Page, button: string) => Promise<void>][] = [
  ['Ctrl+Enter', (page) => page.keyboard.press('Control+Enter')],
  ['a click', (page, button) => page.getByRole('button', { name: button, exact: false }).first().click()],
];

for (const [press, pressing] of presses) {
  test(`a date typed short and ${press} post the date it reads as`, async ({ app, page }) => {
    await page.goto('/journal/new');
    for (const [line, account, column] of [
      ['1', '6100', 'Debit'],
      ['2', '1010', 'Credit'],
    ]) {
      await typeOver(page, `Account, line ${line}`, account!);
      await page.keyboard.press('Tab');
      await page.getByLabel(`${column}, line ${line}`).fill('10');
    }
    await typeOver(page, 'Date', '2026-6-1');
    await pressing(page, 'Post entry');
    await expect(page).toHaveURL(/\/journal\?date=2026-06-01/);
    expect(
      (await app.call('list_journal_entries', { from: '2026-01-01', to: '2026-12-31' })).map((entry) => entry.date),
    ).toEqual(['2026-06-01']);
  });

  test(`a date typed short that moves the due date is shown by ${press}, and posted by the press after`, async ({
    app,
    page,
  }) => {
    await app.call('save_customer', { customer: { ...blankContact, name: 'Bakery', termsDays: 30 } });
    await page.goto('/sales/invoices/new?customer=1');
    await page.getByLabel('Rate, line 1').fill('85');
    await expect(page.getByLabel('Due date')).toHaveValue('2026-07-15');
    await typeOver(page, 'Invoice date', '2026-6-1');
    await pressing(page, 'Post invoice');
    await expect(page.getByLabel('Due date')).toHaveValue('2026-07-01');
    // A second press at once is taken for the first.
    await pressing(page, 'Post invoice');
    await page.waitForTimeout(seen);
    expect(await app.call('list_invoices', {})).toEqual([]);

    await pressing(page, 'Post invoice');
    await expect(page.getByRole('heading', { name: 'Invoice INV-1001' })).toBeVisible();
    const [invoice] = await app.call('list_invoices', {});
    expect([invoice!.invoiceDate, invoice!.dueDate]).toEqual(['2026-06-01', '2026-07-01']);
  });
}

const instalmentPresses: [string, (page: Page) => Promise<void>][] = [
  ['Ctrl+Enter', (page) => page.keyboard.press('Control+Enter')],
  ['a click', (page) => page.getByRole('button', { name: 'Record instalment' }).click()],
  ['Enter on its button', (page) => page.getByRole('button', { name: 'Record instalment' }).press('Enter')],
];

for (const [press, pressing] of instalmentPresses) {
  test(`an instalment dated in another fiscal year and posted by ${press} at once shows the year it goes toward first`, async ({
    app,
    page,
  }) => {
    const paid = async () =>
      (await app.call('gst_hst_payments', { from: '2026-01-01', to: '2027-12-31' })).map(({ date, yearStart }) => [
        date,
        yearStart,
      ]);
    await app.call('set_gst_hst_frequency', { frequency: 'annual' });
    await page.goto('/gst-hst');
    await page.getByRole('button', { name: 'Record an instalment' }).click();
    const year = page.getByLabel('Toward the fiscal year');
    await typeOver(page, 'Date paid', '2027-03-15');
    await expect(year).toHaveValue('2027-01-01');
    await page.getByLabel('Amount').fill('100');
    // The press comes while the year of the new date is still being read.
    const release = app.holdReply('gst_hst_instalment_years');
    await typeOver(page, 'Date paid', '2026-06-15');
    await pressing(page);
    await page.waitForTimeout(200);
    release();
    await expect(year).toHaveValue('2026-01-01');
    await page.waitForTimeout(seen);
    expect(await paid()).toEqual([]);
    await expect(page.getByRole('alert')).toHaveCount(0);

    await pressing(page);
    await expect.poll(paid).toEqual([['2026-06-15', '2026-01-01']]);
  });
}

test('a double click, or a click and then Enter, posts nothing that the first press brought in', async ({
  app,
  page,
}) => {
  // A desktop with a slower double click, so that a busy test machine's second press still comes within it.
  app.doubleClickTime = 1000;
  const seenHere = 1100;
  await addVendor(app);
  const item = { id: null, sku: null, name: 'Leather work boots', category: null, isActive: true };
  await app.call('save_inventory_item', { item: { ...item, accountId: await app.account('5000') } });
  const bill = async () => {
    await page.goto('/payables/bills/new');
    await typeOver(page, 'Vendor', 'north');
    await page.keyboard.press('Tab');
    await typeOver(page, 'Account, line 1', '6170');
    await page.keyboard.press('Tab');
    await page.getByLabel('Amount, line 1').fill('100');
    await typeOver(page, 'Item, line 1', 'boot');
    return page.getByRole('button', { name: 'Post bill' }).boundingBox();
  };
  for (const gap of [80, 250]) {
    const box = (await bill())!;
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    await page.waitForTimeout(gap);
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    await expect(page.getByLabel('Account, line 1')).toHaveValue('5000 · Purchases');
    await page.waitForTimeout(seenHere);
    expect(await app.call('list_bills', {}), `double click ${gap} ms apart`).toEqual([]);
  }

  await postBill(app, 5000);
  for (const gap of [0, 300]) {
    await page.goto('/payables/payments/new');
    await page.getByLabel('Amount paid').fill('50');
    await typeOver(page, 'Vendor', 'north');
    await page.getByRole('button', { name: 'Record payment' }).click();
    await page.waitForTimeout(gap);
    await page.keyboard.press('Enter');
    await expect(page.getByRole('button', { name: 'Pay everything owing' })).toBeVisible();
    await page.waitForTimeout(seenHere);
    expect(await app.call('list_bill_payments', { vendorId: null }), `Enter ${gap} ms after`).toEqual([]);
  }
});

test('a date in the locked period is refused under the date, with the cursor there', async ({ app, page }) => {
  await addVendor(app);
  await app.call('set_locked_through', { date: '2026-03-31' });
  const forms = [
    {
      route: '/journal/new',
      date: 'Date',
      lines: [
        ['Account, line 1', '6100'],
        ['Debit, line 1', '10'],
        ['Account, line 2', '1010'],
        ['Credit, line 2', '10'],
      ],
    },
    {
      route: '/payables/bills/new',
      date: 'Bill date',
      lines: [
        ['Vendor', 'north'],
        ['Account, line 1', '6170'],
        ['Amount, line 1', '10'],
      ],
    },
  ];
  for (const { route, date, lines } of forms) {
    await page.goto(route);
    for (const [label, text] of lines) {
      await typeOver(page, label!, text!);
      await page.keyboard.press('Tab');
    }
    await typeOver(page, date, '2026-03-15');
    await page.keyboard.press('Control+Enter');
    const refusal = page.getByRole('alert');
    await expect(refusal).toHaveText(/^The books are locked through/);
    await expect(page.getByLabel(date, { exact: true })).toBeFocused();
    await expect(page.getByLabel(date, { exact: true })).toHaveAccessibleDescription(/^The books are locked through/);
  }
});

test("the General Ledger's export, just after its dates change, waits for the report they ask for", async ({
  app,
  page,
}) => {
  await app.transfer('2026-02-10', '6100', '1010', 1000, 'February rent');
  await app.transfer('2026-05-10', '6100', '1010', 2000, 'May rent');
  await page.goto('/reports/ledger?from=2026-01-01&to=2026-12-31');
  await expect(page.getByText('February rent').first()).toBeVisible();
  // The export is pressed while the report for the new dates is still on its way.
  const release = app.holdReply('general_ledger');
  await typeOver(page, 'From', '2026-05-01');
  await page.getByRole('button', { name: 'Export to Excel' }).click();
  await page.waitForTimeout(200);
  release();
  await expect(page.getByText('February rent').first()).toBeHidden();
  await page.waitForTimeout(seen);
  expect(app.fileDialogs).toEqual([]);

  await page.getByRole('button', { name: 'Export to Excel' }).click();
  await expect
    .poll(() => app.fileDialogs.map(({ defaultPath }) => defaultPath))
    .toEqual([expect.stringContaining('2026-05-01')]);
});
