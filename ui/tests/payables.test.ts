import { choose, expect, test, today } from './support/app';
import { tabAndType } from './support/keyboard';
import { addVendor, postBill } from './support/payables';

test.beforeEach(({ app }) => app.openCompany());

test('a bill is typed and posted from the keyboard alone', async ({ app, page }) => {
  await addVendor(app);
  await page.goto('/payables/bills/new');
  await expect(page.getByLabel('Vendor', { exact: true })).toBeFocused();
  await page.keyboard.type('North');
  await tabAndType(page, ['4471', '', '', 'June power', '6110', 'Shop', '', '', '200']);
  // A glance at the form before posting it, as the vendor's terms and tax come in.
  await app.drawn(page);
  await page.keyboard.press('Control+Enter');
  await expect(page.getByRole('heading', { name: 'Bill #4471' })).toBeVisible();
  expect(await app.balances()).toEqual({ 2000: -22800, 2110: 2800, 6110: 20000 });
});

test('a bill from a new vendor is posted with the tax on the invoice, then copied', async ({ app, page }) => {
  await page.goto('/payables/bills/new');
  await choose(page.getByLabel('Vendor', { exact: true }), '+ Add a new vendor…');
  await page.getByLabel("New vendor's name").fill('Harbour Electric');
  await page.keyboard.press('Enter');
  await expect(page.getByText('30 days after the bill date')).toBeVisible();
  await page.getByLabel('Bill date').fill('2026-01-31');
  await expect(page.getByLabel('Due date')).toHaveValue('2026-03-02');
  await page.getByLabel('Bill number').fill('4471');
  await page.getByLabel('Qty, line 1').fill('10');
  await page.getByLabel('Rate, line 1').fill('85');
  await expect(page.getByLabel('GST/HST, line 1')).toHaveValue('119.00');
  await page.getByLabel('GST/HST, line 1').fill('118.99');
  await page.getByRole('button', { name: 'Post and copy' }).click();

  await expect(page.getByText('Bill #4471 was posted. This is a copy of it')).toBeVisible();
  expect(await app.balances()).toEqual({ 2000: -96899, 2110: 11899, 5000: 85000 });
  await expect(page.getByLabel('Bill number')).toHaveValue('');
  await page.getByRole('button', { name: 'Use $119.00' }).click();
  await page.getByLabel('Due date').fill('2026-07-01');
  await page.getByLabel('Bill date').fill('2026-06-01');
  await page.getByRole('button', { name: 'Save as draft' }).click();

  await page.getByRole('button', { name: 'Drafts' }).click();
  await page.getByRole('link', { name: 'Bill dated 2026-06-01' }).click();
  await page.getByRole('button', { name: 'Post bill' }).click();
  await expect(page.getByText('Due July 1, 2026', { exact: true })).toBeVisible();
  expect((await app.balances())[2000]).toBe(-96899 - 96900);
  await page.goto('/payables');
  await page.getByRole('button', { name: 'Drafts' }).click();
  await expect(page.getByText('No draft bills.')).toBeVisible();
  await page.getByRole('button', { name: 'Credit notes' }).click();
  await expect(page.getByText('No credit notes.')).toBeVisible();
});

test('a posted bill never loses its tax or its items to a module that is off', async ({ app, page }) => {
  await addVendor(app);
  const item = { id: null, sku: null, name: 'Boots', category: null, accountId: null, isActive: true };
  const itemId = await app.call('save_inventory_item', { item });
  const id = await postBill(app, 10000, {}, { taxCodeId: 1, itemId, quantity: 200 });
  const before = await app.balances();

  for (const [modules, refusal] of [
    [['purchases', 'inventory'], 'Line 1: GST/HST is turned off'],
    [['purchases', 'sales_tax'], 'Line 1: Inventory is turned off'],
  ] as const) {
    await app.call('set_modules', { modules: [...modules] });
    await page.goto(`/payables/bills/${id}`);
    await page.getByRole('button', { name: 'Change' }).click();
    await page.getByRole('button', { name: 'Save changes' }).click();
    await expect(page.getByRole('alert')).toContainText(refusal);
  }
  expect(await app.balances()).toEqual(before);
});

test('several bills are paid by one cheque, and what is left over is applied and refunded', async ({ app, page }) => {
  await addVendor(app);
  await postBill(app, 10000, { billNumber: '1' });
  await postBill(app, 8000, { billNumber: '2' });
  await postBill(app, 700, { billNumber: '9', vendorId: await addVendor(app, { name: 'Other' }) });

  await page.goto('/payables/payments/new?vendor=2&bill=3');
  await expect(page.getByLabel('Payment on bill 9')).toHaveValue('7.00');
  await choose(page.getByLabel('Vendor'), 'Northern Supply (owing $180.00)');
  await page.getByRole('button', { name: '$100.00' }).click();
  await page.getByLabel('Payment on bill 2').fill('30');
  await page.getByLabel('Cheque number').fill('1042');
  await page.getByLabel('Amount paid').fill('20');
  await expect(page.getByRole('button', { name: 'Record payment of $20.00' })).toHaveAccessibleDescription(
    'The amounts applied add up to more than the amount paid.',
  );
  await page.getByLabel('Amount paid').fill('200');
  await expect(page.getByText("$70.00 isn't applied to a bill.")).toBeVisible();
  await page.getByRole('button', { name: 'Record payment of $200.00' }).click();

  await page.getByRole('link', { name: 'Apply to bills' }).click();
  await page.getByRole('button', { name: 'Apply to the oldest bills first' }).click();
  await page.getByRole('button', { name: 'Apply $50.00' }).click();
  await expect(page.getByText("$20.00 of this payment isn't applied")).toBeVisible();

  await page.goto('/payables/refunds/new?vendor=1');
  await page.getByRole('button', { name: '$20.00' }).click();
  await page.getByRole('button', { name: 'Record refund of $20.00' }).click();
  await expect(page.getByRole('heading', { name: 'Refund from Northern Supply' })).toBeVisible();
  expect(await app.balances()).toEqual({ 1010: -18000, 2000: -700, 5000: 18700 });

  await page.goto('/payables/payments/new');
  await expect(page.getByLabel('Cheque number')).toHaveValue('1043');
});

test('what you owe counts what was paid ahead, as Accounts Payable does', async ({ app, page }) => {
  await addVendor(app);
  const bill = await postBill(app, 50000);
  const accountId = (await app.call('list_accounts')).find(({ number }) => number === '1010')!.id;
  const cheque = { vendorId: 1, date: '2026-05-02', accountId, chequeNumber: null, reference: '', memo: '' };
  const paid = { isRefund: false };
  await app.call('create_bill_payment', {
    payment: {
      ...cheque,
      ...paid,
      amountCents: 70000,
      allocations: [{ billId: bill, paymentId: null, amountCents: 50000 }],
    },
  });
  await app.call('create_bill_payment', { payment: { ...cheque, ...paid, amountCents: 30000, allocations: [] } });
  await postBill(app, 40000);
  await page.goto('/payables');
  await expect(page.getByText('You owe').locator('..')).toContainText('($100.00)');
  await expect(page.getByRole('row', { name: 'Bill dated 2026-05-01' }).last()).toContainText('$400.00');
  expect((await app.balances())[2000]).toBe(10000);
});

test('the owner pays a bill personally and is paid back', async ({ app, page }) => {
  await addVendor(app);
  await page.goto(`/payables/bills/${await postBill(app, 11300)}`);
  await page.getByRole('link', { name: 'Pay this bill' }).click();
  await choose(page.getByLabel('Paid from'), '2500 · Due to Owner / Shareholder');
  await expect(page.getByLabel('Cheque number')).toBeHidden();
  await page.getByRole('button', { name: 'Record payment of $113.00' }).click();
  await expect(page.getByRole('heading', { name: 'Payment to Northern Supply' })).toBeVisible();

  await page.getByRole('link', { name: 'Owed to Owner' }).click();
  await page.getByLabel('Amount').fill('50');
  await page.getByRole('button', { name: 'Record reimbursement of $50.00' }).click();
  await expect(page.getByText('Recorded $50.00 paid back to you.')).toBeVisible();
  await expect(page.getByLabel('Amount')).toHaveValue('63.00');

  await page.goto('/payables/payments/new');
  await expect(page.getByText('Paid with your own card or money')).toBeVisible();
});

test('opening balances are posted and aged', async ({ app, page }) => {
  await addVendor(app);
  await page.goto('/payables/opening');
  await page.getByLabel('Owed as of').fill('2026-04-30');
  for (const [row, amount] of [
    [1, '500'],
    [3, '-120'],
  ] as const) {
    await choose(page.getByLabel(`Vendor, row ${row}`), 'Northern Supply');
    await page.getByLabel(`Amount owed, row ${row}`).fill(amount);
  }
  await page.getByRole('button', { name: 'Post opening balances' }).click();
  await expect(page.getByRole('row', { name: 'Northern Supply ($120.00) $500.00 $380.00' })).toBeVisible();
  expect(await app.balances(today)).toEqual({ 2000: -38000, 3900: 38000 });
});

test('the list tags opening balances and credit notes, and offers to copy a bill only', async ({ app, page }) => {
  await addVendor(app);
  const opening = { vendorId: 1, billDate: '2026-01-01', dueDate: '2026-01-31' };
  await app.call('create_opening_payables', {
    accountId: await app.account('3900'),
    entries: [
      { ...opening, billNumber: 'OB-1', amountCents: 12345 },
      { ...opening, billNumber: 'OB-2', amountCents: -2000 },
    ],
  });
  await postBill(app, 700, { isCredit: true, billNumber: 'CN-9' });
  await page.goto('/payables');
  await page.getByRole('button', { name: 'All', exact: true }).click();
  for (const [bill, copy] of [
    ['Opening balance #OB-1 · opening balance', null],
    ['Opening credit #OB-2 · credit note · opening balance', null],
    ['Credit note #CN-9 · credit note', 'Start a new credit note from this one'],
  ] as [string, string | null][]) {
    const row = page.getByRole('row').filter({ hasText: bill });
    await expect(row.getByRole('cell')).toHaveText(
      ['Northern Supply', bill, /^2026-0/, /\$/, /\$/, /./, copy ? 'Copy' : ''],
      { useInnerText: true },
    );
    if (copy) await expect(row.getByRole('link', { name: 'Copy' })).toHaveAttribute('title', copy);
  }
});

test('no form that moves money offers Accounts Receivable or Payable to move it through', async ({ app, page }) => {
  await addVendor(app);
  const list = page.getByRole('listbox');
  for (const [path, label] of [
    ['/payables/payments/new', 'Paid from'],
    ['/payables/refunds/new', 'Deposited to'],
    ['/payables/owner', 'Paid from'],
    ['/sales/payments/new', 'Deposited to'],
  ]) {
    await page.goto(path);
    const picker = page.getByLabel(label, { exact: true });
    await picker.fill('1');
    await expect(list.getByRole('option').first()).toBeVisible();
    await expect(list.getByRole('option', { name: /^1100/ }), path).toHaveCount(0);
    await picker.fill('2000');
    await expect(list.getByRole('option', { name: /^2000/ }), path).toHaveCount(0);
  }
});
