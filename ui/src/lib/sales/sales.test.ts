import type { InvoiceSummary } from '$lib/api/generated/sales';
import { expect, test } from 'vitest';
import { overdueNote } from '$lib/subledger/charges';
import { newRow, toLines, totals } from './invoice-rows';
import { standing } from './invoices';
import { invoiceMail, isWebAddress, mailLink } from './links';

const invoice = (changes: Partial<InvoiceSummary>) =>
  ({
    invoiceNumber: 'INV-1001',
    status: 'posted',
    isCredit: false,
    dueDate: '2026-03-05',
    memo: '',
    totalCents: 10000,
    paidCents: 0,
    balanceCents: 10000,
    ...changes,
  }) as InvoiceSummary;

test.each<[Partial<InvoiceSummary>, string]>([
  [{}, 'Due March 5, 2026'],
  [{ paidCents: 1, balanceCents: 9999 }, 'Part paid · due March 5, 2026'],
  [{ paidCents: 1, dueDate: '2026-03-04' }, 'Overdue since March 5, 2026'],
  [{ balanceCents: 0, dueDate: '2026-03-04' }, 'Paid'],
  [{ balanceCents: 0, status: 'voided' }, 'Voided'],
  [{ isCredit: true, dueDate: '2026-03-04' }, 'Not yet used'],
  [{ isCredit: true, paidCents: 1 }, 'Part used'],
  [{ isCredit: true, balanceCents: 0 }, 'Used'],
])('%o stands as %s', (changes, label) => {
  expect(standing(invoice(changes), '2026-03-05')[0]).toBe(label);
});

test('typed lines are priced as the back end prices them, and a fault names its line', () => {
  const row = (quantity: string, rate: string, taxCodeId: number | null = null) => ({
    ...newRow(),
    quantity,
    rate,
    taxCodeId,
  });
  const hst = { id: 1, code: 'HST', name: '', rateBp: 1400, isDefault: true };
  const rows = [row('2.5', '85', 1), newRow(), row('', '-10')];
  expect(totals(rows, [hst])).toEqual({ subtotal: 20250, tax: 2975, total: 23225 });
  expect(toLines(rows).map((line) => line.quantity)).toEqual([250, 100]);
  expect(() => toLines([newRow(), row('0', '1')])).toThrow('Line 2: enter the quantity');
  expect(() => toLines([row('1', '0.005')])).toThrow('Line 1: enter the rate');
});

test("a customer's address can't add recipients to a mail", () => {
  const link = new URL(mailLink(invoiceMail(invoice({ customerEmail: 'jo@a.ca?bcc=x@b.ca,y@c.ca', memo: 'R&D' }))));
  expect(link.pathname).toBe('jo@a.ca%3Fbcc%3Dx%40b.ca%2Cy%40c.ca');
  expect(Object.fromEntries(link.searchParams)).toEqual({
    subject: 'Invoice INV-1001 · R&D',
    body: 'Hello,\n\nPlease find attached invoice inv-1001 for $100.00, due March 5, 2026.\n\nThank you!',
  });
});

test('only a web address is followed', () => {
  const addresses = ['https://pay.example/1', 'javascript:alert(1)//https://', 'file:///etc/passwd', '/settings'];
  expect(addresses.filter(isWebAddress)).toEqual(['https://pay.example/1']);
});

test('what is overdue says which credits offset it, when the balance is net of them', () => {
  const late = invoice({ dueDate: '2026-03-01', balanceCents: 490222, totalCents: 490222 });
  const credit = invoice({ isCredit: true, balanceCents: 56849, totalCents: 56849 });
  expect(overdueNote([late, credit], 433373, 490222)).toBe('$568.49 in credits and payments ahead offset it');
  expect(overdueNote([late], 433373, 490222)).toBe('$568.49 in credits and payments ahead offset it');
  expect(overdueNote([late], 490222, 490222)).toBeUndefined();
  expect(overdueNote([late, credit], 433373, 0)).toBeUndefined();
});
