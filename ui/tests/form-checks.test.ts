import type { Page } from '@playwright/test';
import { blankContact } from '../src/lib/subledger/contacts';
import { choose, expect, test } from './support/app';
import { ann, aprilRun } from './support/employees';
import { addVendor, postBill } from './support/payables';
import { postSale } from './support/sales';

/** The field is where the user is taken, and says what is wrong under itself. */
async function expectSaidBy(page: Page, label: string, error: string) {
  const field = page.getByLabel(label, { exact: true });
  await expect(field).toBeFocused();
  await expect(field).toBeInViewport();
  await expect(field).toHaveAccessibleDescription(error);
}

test.beforeEach(({ app }) => app.openCompany({ province: 'NS' }));

test('a question that posts comes only from the form’s own post, never from Enter in a field', async ({
  app,
  page,
}) => {
  await app.call('save_customer', { customer: { ...blankContact, name: 'Bakery' } });
  await page.goto('/sales/opening');
  await choose(page.getByLabel('Customer, row 1'), 'bakery');
  const amount = page.getByLabel('Amount owed, row 1');
  await amount.fill('500');
  app.confirms = false;
  await amount.press('Enter');
  await expect(amount).toBeFocused();
  expect(app.questions).toEqual([]);
  await amount.press('Control+Enter');
  await expect.poll(() => app.questions).toEqual(['Post 1 opening balance totalling $500.00?']);
  expect(await app.balances()).toEqual({});
});

test('a counted item without a unit cost is refused on its line, before any question', async ({ app, page }) => {
  await app.call('save_inventory_item', { item: { id: null, sku: 'BT-1', name: 'Boots', isActive: true } as never });
  await page.goto('/inventory/counts/new');
  await page.getByLabel('Quantity, line 1').fill('4');
  await page.keyboard.press('Control+Enter');
  await expect(page.getByRole('alert')).toHaveText('Line 1: enter the unit cost.');
  await expect(page.getByRole('row').filter({ has: page.getByLabel('Item, line 1') })).toHaveClass(/refused/);
  expect(app.questions).toEqual([]);
  expect(await app.call('list_inventory_counts')).toEqual([]);
});

test('a line added to a bill or an invoice and left untouched is dropped', async ({ app, page }) => {
  // The vendor's usual account fills in each line that is added.
  const usual = { defaultAccountId: await app.account('5000') };
  await app.call('save_vendor', {
    vendor: { ...blankContact, ...usual, name: 'Northern Supply', accountNumber: null, taxNumber: null },
  });
  await app.call('save_customer', { customer: { ...blankContact, name: 'Bakery' } });
  await page.goto('/payables/bills/new?vendor=1');
  await expect(page.getByLabel('Account, line 1')).toHaveValue('5000 · Purchases');
  await page.getByLabel('Amount, line 1').fill('100');
  await page.getByRole('button', { name: '+ Add line' }).click();
  await expect(page.getByLabel('Account, line 2')).toHaveValue('5000 · Purchases');
  await page.keyboard.press('Control+Enter');
  await expect(page.getByRole('heading', { name: /^Bill/ })).toBeVisible();
  const [bill] = await app.call('list_bills');
  expect((await app.call('get_bill', { id: bill!.id })).lines).toHaveLength(1);

  await page.goto('/sales/invoices/new?customer=1');
  await page.getByLabel('Rate, line 1').fill('85');
  await page.getByRole('button', { name: '+ Add line' }).click();
  await page.keyboard.press('Control+Enter');
  await expect(page.getByRole('heading', { name: 'Invoice INV-1001' })).toBeVisible();
  const [invoice] = await app.call('list_invoices');
  expect((await app.call('get_invoice', { id: invoice!.id })).lines).toHaveLength(1);
});

test('an amount or a date that is wrong is said under its field, whichever button saves', async ({ app, page }) => {
  await page.goto('/gst-hst');
  await page.getByRole('button', { name: 'Record an instalment' }).click();
  await expect(page.getByLabel('Toward the fiscal year')).toHaveValue('2026-01-01');
  const record = page.getByRole('button', { name: 'Record instalment' });
  await record.click();
  await expectSaidBy(page, 'Amount', 'Enter an amount like 1234.56.');
  await page.keyboard.type('-5');
  await record.click();
  await expectSaidBy(page, 'Amount', 'Enter the instalment amount like 1234.56.');
  await page.getByLabel('Amount', { exact: true }).fill('5');
  await expect(page.getByLabel('Amount', { exact: true })).toHaveAccessibleDescription('');

  await page.goto('/owner-draws');
  await page.getByLabel('Amount', { exact: true }).fill('12.345');
  await page.keyboard.press('Control+Enter');
  await expectSaidBy(page, 'Amount', 'Enter an amount with two decimal places at most, like 1234.56.');

  await app.call('save_vendor', {
    vendor: { ...blankContact, name: 'Northern Supply', accountNumber: null, taxNumber: null },
  });
  await page.goto('/payables/bills/new?vendor=1');
  await page.getByLabel('Bill date').fill('2026-02-30');
  await choose(page.getByLabel('Account, line 1'), '5000');
  await page.getByLabel('Amount, line 1').fill('100');
  await page.getByRole('button', { name: 'Post and copy' }).click();
  await expectSaidBy(page, 'Bill date', 'Enter a valid date (YYYY-MM-DD).');
  expect(await app.call('list_bills')).toEqual([]);
});

test('a disabled payment says why, and a company typed but not made is asked about before Back', async ({
  app,
  page,
}) => {
  await app.call('save_customer', { customer: { ...blankContact, name: 'Bakery' } });
  await page.goto('/sales/payments/new?customer=1');
  const record = page.getByRole('button', { name: /^Record payment/ });
  await expect(record).toBeDisabled();
  await expect(record).toHaveAccessibleDescription('Enter the amount received, more than zero.');

  await app.call('close_company');
  await page.goto('/');
  await page.getByRole('button', { name: 'Add another company' }).click();
  await page.getByLabel('Business name').fill('Harbour Books');
  app.confirms = false;
  await page.getByRole('button', { name: 'Back', exact: true }).click();
  await expect
    .poll(() => app.questions)
    .toEqual(['Discard your changes? What you typed on this page hasn’t been saved.']);
  await expect(page.getByLabel('Business name')).toHaveValue('Harbour Books');
  app.confirms = true;
  await page.getByRole('button', { name: 'Back', exact: true }).click();
  await expect(page.getByRole('button', { name: 'Add another company' })).toBeVisible();
});

test('a journal entry of another year is shown in the journal once it is posted', async ({ app, page }) => {
  await page.goto('/journal/new');
  await page.getByLabel('Date').fill('2025-03-05');
  await page.getByLabel('Memo').fill('Last year’s rent');
  await choose(page.getByLabel('Account, line 1'), '6100');
  await page.getByLabel('Debit, line 1').fill('10');
  await choose(page.getByLabel('Account, line 2'), '1010');
  await page.getByLabel('Credit, line 2').fill('10');
  await app.drawn(page);
  await page.keyboard.press('Control+Enter');
  await expect(page.getByRole('heading', { name: 'General Journal' })).toBeVisible();
  await expect(page.getByRole('row', { name: /Last year’s rent/ })).toBeVisible();
});

test('the void question reads as English', async ({ app, page }) => {
  await app.call('save_customer', { customer: { ...blankContact, name: 'Bakery' } });
  await page.goto('/sales/invoices/new?customer=1');
  await page.getByLabel('Rate, line 1').fill('85');
  await page.keyboard.press('Control+Enter');
  app.confirms = false;
  await page.getByRole('button', { name: 'Void', exact: true }).click();
  await expect.poll(() => app.questions.join()).toContain('Use it for an invoice entered by mistake');
});

test('an error under a field in a row moves no label', async ({ app, page }) => {
  await app.transfer('2026-05-02', '1010', '4000', 100000, 'Deposit');
  await page.goto('/reconcile');
  await page.getByLabel('Ending balance').fill('5,000.0x');
  await page.keyboard.press('Control+Enter');
  await expectSaidBy(page, 'Ending balance', "Enter the statement's ending balance like 1234.56.");
  const top = async (text: string) => (await page.locator('label', { hasText: text }).boundingBox())!.y;
  expect(await top('Statement date')).toBe(await top('Ending balance'));
  const button = (await page.getByRole('button', { name: /Start reconciling/ }).boundingBox())!;
  const box = (await page.getByLabel('Ending balance').boundingBox())!;
  expect(Math.abs(button.y + button.height / 2 - (box.y + box.height / 2))).toBeLessThan(2);
});

test.describe('at 1000 by 640', () => {
  test.use({ viewport: { width: 1000, height: 640 } });

  /** Whether the box shows the text whole, in its own font. */
  const showsWhole = (box: HTMLInputElement, text: string) => {
    const style = getComputedStyle(box);
    const context = document.createElement('canvas').getContext('2d')!;
    context.font = style.font;
    const room = box.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    return context.measureText(text).width <= room;
  };

  test("a line's description and an opening balance's name are read whole", async ({ app, page }) => {
    await app.call('save_customer', { customer: { ...blankContact, name: 'Halifax Harbour Tours Ltd.' } });
    await app.call('save_vendor', {
      vendor: { ...blankContact, name: 'Northern Supply', accountNumber: null, taxNumber: null },
    });
    await app.call('save_inventory_item', { item: { id: null, sku: 'BT-1', name: 'Boots', isActive: true } as never });
    const fits = (label: string, text: string) => page.getByLabel(label).evaluate(showsWhole, text);
    for (const path of ['/sales/invoices/new?customer=1', '/payables/bills/new?vendor=1']) {
      await page.goto(path);
      expect(await fits('Description, line 1', 'Website maintenance, October 2')).toBe(true);
    }
    await page.goto('/sales/opening');
    await choose(page.getByLabel('Customer, row 1'), 'halifax');
    expect(await fits('Customer, row 1', 'Halifax Harbour Tours Ltd.')).toBe(true);
    await page.goto('/journal/new');
    await choose(page.getByLabel('Account, line 1'), '1520');
    expect(await fits('Account, line 1', '1520 · Computer Equipment')).toBe(true);
  });

  test('the list of bills breaks no bill number or status inside a word', async ({ app, page }) => {
    await addVendor(app, { name: 'Bay Fresh Seafood Suppliers Incorporated' });
    const dates = { billDate: '2026-01-05', dueDate: '2026-02-04' };
    for (const billNumber of ['BFS-2290', 'INV-000123456']) await postBill(app, 123456, { billNumber, ...dates });
    await page.goto('/payables');
    const cells = page.locator('td:nth-child(2), td.status');
    await expect(cells).toHaveCount(4);
    /** The words that are split across lines. */
    const broken = await cells.evaluateAll((found) =>
      found.flatMap((cell) => {
        const text = cell.textContent ?? '';
        const range = document.createRange();
        const node = document.createTreeWalker(cell, NodeFilter.SHOW_TEXT);
        const split: string[] = [];
        while (node.nextNode()) {
          for (const word of (node.currentNode.textContent ?? '').matchAll(/\S+/g)) {
            range.setStart(node.currentNode, word.index);
            range.setEnd(node.currentNode, word.index + word[0].length);
            const lines = new Set([...range.getClientRects()].map(({ top }) => Math.round(top)));
            if (lines.size > 1) split.push(`${word[0]} in ${text.trim()}`);
          }
        }
        return split;
      }),
    );
    expect(broken).toEqual([]);
  });
});

test("a date that a form's rule refuses is said under that date", async ({ app, page }) => {
  await app.call('save_customer', { customer: { ...blankContact, name: 'Bakery' } });
  await postSale(app, '2026-06-10', 5000);
  await page.goto('/sales/payments/new?customer=1');
  await page.getByLabel('Date received').fill('2026-06-01');
  await page.getByLabel('Payment on invoice INV-1001').fill('50');
  await page.keyboard.press('Control+Enter');
  await expectSaidBy(page, 'Date received', 'The payment date is before invoice INV-1001 (2026-06-10).');

  const id = await app.call('save_employee', { employee: { ...ann, terminationDate: '2026-04-17' } });
  await page.goto(`/payroll/employees/${id}`);
  await page.getByLabel('Last day worked').fill('2025-12-31');
  await page.keyboard.press('Control+Enter');
  await expectSaidBy(page, 'Last day worked', "The last day can't be before the hire date.");

  await app.call('post_pay_run', { id: await app.call('create_pay_run', { run: aprilRun }) });
  const roeId = await app.call('save_roe', { roe: await app.call('roe_defaults', { employeeId: id }) });
  await page.goto(`/payroll/roes/${roeId}`);
  await page.getByRole('button', { name: 'Edit details' }).click();
  await page.getByLabel('Last day paid (11)').fill('2025-12-31');
  await page.keyboard.press('Control+Enter');
  await expectSaidBy(page, 'Last day paid (11)', "The last day paid can't be before the first day worked.");
  await page.getByLabel('Last day paid (11)').fill('2026-04-17');
  await page.getByLabel('Final pay period ends (12)').fill('2026-04-10');
  await page.keyboard.press('Control+Enter');
  await expectSaidBy(
    page,
    'Final pay period ends (12)',
    'The final pay period must end on or after the last day paid.',
  );

  await page.goto('/journal/new');
  await page.getByLabel('Date').fill('2026-03-31');
  await page.getByLabel('Memo').fill('Rent');
  await page.getByLabel('Repeats').selectOption('Every month');
  await page.getByLabel('Until').fill('2026-01-31');
  await choose(page.getByLabel('Account, line 1'), '6100 · Rent');
  await page.getByLabel('Debit, line 1').fill('500');
  await choose(page.getByLabel('Account, line 2'), '1010 · Chequing Account');
  await page.getByLabel('Credit, line 2').fill('500');
  await page.keyboard.press('Control+Enter');
  await expectSaidBy(page, 'Until (optional)', 'The end date is before the first date.');
  // Neither the payment nor the rent was posted.
  const balances = await app.balances();
  expect(balances[1100]).toBe(5000);
  expect(balances[6100]).toBeUndefined();
});
