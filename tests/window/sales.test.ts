import path from 'node:path';
import { expect } from 'vitest';
import { blankContact } from '../../ui/src/lib/subledger/contacts';
import { test } from './support/window';

test('a long invoice and its statement print whole, without the frame, under their own names', async ({ window }) => {
  await window.openCompany(['sales']);
  const customerId = await window.call('save_customer', { customer: { ...blankContact, name: 'Bakery' } });
  const accountId = (await window.call('list_accounts')).find(({ number }) => number === '4000')!.id;
  const lines = Array.from({ length: 120 }, (_, n) => ({
    accountId,
    description: `Delivery ${n}.`,
    quantity: 100,
    unitPriceCents: 1000,
    taxCodeId: null,
  }));
  const dates = { invoiceDate: '2026-03-05', dueDate: '2026-04-04' };
  const invoice = { id: null, customerId, ...dates, memo: '', isCredit: false, lines };
  await window.goto(`/sales/invoices/${await window.call('save_invoice', { invoice, post: true })}/print`);
  await window.waitForText('Amount due');
  const { file, pages } = await window.print();
  expect(path.basename(file)).toBe('Invoice INV-1001.pdf');
  const printed = pages.join();
  expect(printed.match(/Delivery \d+\./g)).toHaveLength(120);
  expect(printed).toMatch(/Amount due +\$1,200\.00/);
  expect(printed).not.toMatch(/Print|Switch company/);

  await window.goto(`/sales/customers/${customerId}/statement?from=2026-03-01&to=2026-04-30`);
  await window.waitForText('Balance forward');
  const statement = await window.print();
  expect(statement.pages[0]).toMatch(/Invoice INV-1001 +dated March 5, 2026 +overdue since April 5, 2026/);
  expect(path.basename(statement.file)).toBe('Statement · Bakery.pdf');
});
