/**
 * The forms whose picker choice changes the rest of the form: what is typed, the button that posts, what the choice
 * changes and what the books then hold. Both the held press and the presses that follow one are tried on each.
 */
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { expect } from 'vitest';
import { blankContact } from '../../../ui/src/lib/subledger/contacts';
import { addVendor, postBill } from '../../../ui/tests/support/payables';
import { claudeAnswer, claudeKey, readLine } from '../../../ui/tests/support/scanning';
import type { Desktop } from './desktop';
import { HttpsServer } from './https-server';
import type { AppWindow } from './window';

export const contact = (name: string, termsDays = 0) => ({
  ...blankContact,
  name,
  termsDays,
  accountNumber: null,
  taxNumber: null,
});

export async function accountId(window: AppWindow, number: string): Promise<number> {
  return (await window.call('list_accounts')).find((account) => account.number === number)!.id;
}

/** Types into each box in turn, each reached with the mouse; a text that ends in a tab is chosen by it. */
export async function typeInto(window: AppWindow, boxes: [label: string, text: string][]) {
  for (const [label, text] of boxes) {
    await window.typeOver(label, text.replace(/\t$/, ''));
    if (text.endsWith('\t')) await window.press('Tab');
  }
}

/** Whether the page's text holds `text`. */
export const says = (window: AppWindow, text: string) =>
  window.evaluate<boolean>('return document.body.innerText.includes(arguments[0])', text);

/** The days after an ISO date, as an ISO date. */
export function later(date: string, days: number): string {
  const day = new Date(`${date}T00:00:00Z`);
  day.setUTCDate(day.getUTCDate() + days);
  return day.toISOString().slice(0, 10);
}

export interface Case {
  name: string;
  /** What the desktop needs before the program starts, such as a provider that it reaches. */
  desktop?: (desktop: Desktop) => Promise<unknown>;
  modules: string[];
  books: (window: AppWindow) => Promise<unknown>;
  route: string;
  /** Whether posting asks first. */
  asks?: boolean;
  /** What the user does first, such as taking a line away, before the button is there. */
  prepare?: (window: AppWindow) => Promise<unknown>;
  typed: [string, string][];
  button: string;
  /** What the page shows of what the choice changes: as it was while the button is held, then `after`. */
  shows: (window: AppWindow) => Promise<unknown>;
  after: unknown;
  /** What the user does with what is shown, before pressing again. */
  then?: (window: AppWindow) => Promise<unknown>;
  /** What the books hold of the page's work: nothing after the first press, and what was shown after the second. */
  posted: (window: AppWindow) => Promise<unknown>;
  done: unknown;
}

export const boots = async (window: AppWindow) => {
  await addVendor(window, { name: 'Northern Supply' });
  const item = { id: null, sku: null, name: 'Leather work boots', category: null, isActive: true };
  await window.call('save_inventory_item', { item: { ...item, accountId: await accountId(window, '5000') } });
};
const billLine = (window: AppWindow) =>
  Promise.all([window.shown('Account, line 1'), window.shown('Description, line 1')]);
const postedLines = async (window: AppWindow) => {
  const bills = await window.call('list_bills', {});
  return Promise.all(
    bills.map(async ({ id }) =>
      (await window.call('get_bill', { id })).lines.map(({ accountNumber, description }) => [
        accountNumber,
        description,
      ]),
    ),
  );
};
const billTyped: [string, string][] = [
  ['Vendor', 'north\t'],
  ['Account, line 1', '6170\t'],
  ['Amount, line 1', '100'],
  ['Item, line 1', 'boot'],
];

export const cases: Case[] = [
  {
    name: "a bill line's item",
    modules: ['purchases', 'inventory'],
    books: boots,
    route: '/payables/bills/new',
    typed: billTyped,
    button: 'Post bill',
    shows: billLine,
    after: ['5000 · Purchases', 'Leather work boots'],
    posted: postedLines,
    done: [[['5000', 'Leather work boots']]],
  },
  {
    name: "a vendor credit note line's item",
    modules: ['purchases', 'inventory'],
    books: boots,
    route: '/payables/bills/new',
    typed: billTyped,
    button: 'Post credit note',
    shows: billLine,
    after: ['5000 · Purchases', 'Leather work boots'],
    posted: postedLines,
    done: [[['5000', 'Leather work boots']]],
  },
  {
    name: "an invoice's customer, with their terms",
    modules: ['sales'],
    books: (window) => window.call('save_customer', { customer: contact('Halifax Harbour Tours', 30) }),
    route: '/sales/invoices/new',
    typed: [
      ['Rate, line 1', '85'],
      ['Customer', 'halifax'],
    ],
    button: 'Post invoice',
    shows: async (window) => later(await window.shown('Invoice date'), 30) === (await window.shown('Due date')),
    after: true,
    posted: async (window) =>
      (await window.call('list_invoices', {})).map(({ invoiceDate, dueDate }) => later(invoiceDate, 30) === dueDate),
    done: [true],
  },
  {
    name: "Pay Bills' vendor",
    modules: ['purchases'],
    books: async (window) => {
      await addVendor(window, { name: 'Northern Supply' });
      await postBill(window, 5000);
    },
    route: '/payables/payments/new',
    typed: [
      ['Amount paid', '50'],
      ['Vendor', 'north'],
    ],
    button: 'Record payment',
    shows: (window) => says(window, 'Pay everything owing'),
    after: true,
    then: (window) => window.mouseClick('button', 'Pay everything owing'),
    posted: async (window) =>
      (await window.call('list_bill_payments', { vendorId: null })).map(({ unappliedCents }) => unappliedCents),
    done: [0],
  },
  {
    name: "Payments Received's customer",
    modules: ['sales'],
    books: async (window) => {
      const accountId4000 = await accountId(window, '4000');
      for (const name of ['Halifax Harbour Tours', 'Dartmouth Dental']) {
        const customerId = await window.call('save_customer', { customer: contact(name) });
        const line = {
          accountId: accountId4000,
          description: '',
          quantity: 100,
          unitPriceCents: 5000,
          taxCodeId: null,
        };
        const invoice = { id: null, customerId, invoiceDate: '2026-05-01', dueDate: '2026-05-31', memo: '' };
        await window.call('save_invoice', { invoice: { ...invoice, isCredit: false, lines: [line] }, post: true });
      }
    },
    route: '/sales/payments/new?customer=1&invoice=1',
    typed: [
      ['Payment on invoice INV-1001', '20'],
      ['Customer', 'dart'],
    ],
    button: 'Record payment',
    // The list of Dartmouth Dental's invoices.
    shows: async (window) => says(window, (await window.call('list_invoices', { customerId: 2 }))[0].invoiceNumber!),
    after: true,
    then: (window) => window.mouseClick('button', 'Paid everything owing'),
    posted: async (window) =>
      (await window.call('list_customer_payments', { customerId: null })).map(({ customerName }) => customerName),
    done: ['Dartmouth Dental'],
  },
  {
    name: "a stock count line's item, with its last cost",
    modules: ['purchases', 'inventory'],
    books: async (window) => {
      await boots(window);
      const gloves = { id: null, sku: null, name: 'Work gloves', category: null, accountId: null, isActive: true };
      await window.call('save_inventory_item', { item: gloves });
      await postBill(window, 8000, {}, { itemId: 1, quantity: 200, unitPriceCents: 4000 });
    },
    route: '/inventory/counts/new',
    asks: true,
    prepare: (window) => window.mouseClick('[aria-label="Remove line 1"]'),
    typed: [
      ['Quantity, line 1', '2'],
      ['Item, line 1', 'boot'],
    ],
    button: 'Post count',
    shows: (window) => window.shown('Unit cost, line 1'),
    after: '40.00',
    posted: async (window) => {
      const counts = await window.call('list_inventory_counts', {});
      return Promise.all(
        counts.map(async ({ id }) =>
          (await window.call('get_inventory_count', { id })).lines.map(({ itemName, unitCostCents }) => [
            itemName,
            unitCostCents,
          ]),
        ),
      );
    },
    done: [[['Leather work boots', 4000]]],
  },
  {
    name: "a vendor's refund, with their credits",
    modules: ['purchases'],
    books: async (window) => {
      await addVendor(window, { name: 'Northern Supply' });
      await addVendor(window, { name: 'Harbour Power' });
      await postBill(window, 5000, { isCredit: true });
      await postBill(window, 3000, { isCredit: true, vendorId: 2 });
    },
    route: '/payables/refunds/new?vendor=1&credit=1',
    typed: [['Vendor', 'harb']],
    button: 'Record refund',
    // Harbour Power's credit note, in the list of credits to refund.
    shows: (window) => window.evaluate("return document.querySelector('table')?.innerText.includes('30.00') ?? false"),
    after: true,
    then: (window) => window.mouseClick('button[title="Refunded in full"]'),
    posted: async (window) =>
      (await window.call('list_bill_payments', { vendorId: null })).map(({ vendorName, amountCents }) => [
        vendorName,
        amountCents,
      ]),
    done: [['Harbour Power', 3000]],
  },
  {
    name: "an import plan's account",
    modules: ['sales'],
    books: async (window) => {
      const sale = [
        'Transaction ID,Transaction Date,Account Name,Account Group,Account Type,Debit Amount,Credit Amount,Customer',
        '1,2026-01-15,Accounts Receivable,Asset,System Receivable Invoice,115,,Bakery',
        '1,2026-01-15,Catering,Other,,,100,Bakery',
        '1,2026-01-15,HST,Liability,Sales Tax on Sales,,15,Bakery',
      ];
      writeFileSync(path.join(window.desktop.home, 'accounting.csv'), sale.join('\n'));
    },
    route: '/settings/import/wave',
    asks: true,
    // Read the export, and give its Catering account a type, as a new account.
    prepare: async (window) => {
      await window.mouseClick('button', 'Choose file…');
      await window.desktop.chooseFile('Choose the Wave export', path.join(window.desktop.home, 'accounting.csv'));
      await window.waitForText('accounting.csv');
      await window.mouseClick('button', 'Read export');
      await window.waitForText('Catering');
      await window.evaluate(`document.querySelector('[aria-label="Type for Catering"]').focus()`);
      await window.type('R');
      await expect.poll(() => window.shown('Type for Catering')).toBe('revenue');
    },
    typed: [['Catering goes to', '4000']],
    button: 'Import',
    // The boxes for the new account that Catering would have become.
    shows: (window) => window.evaluate('return !!document.querySelector(\'[aria-label="Name for Catering"]\')'),
    after: false,
    posted: async (window) =>
      (await window.call('trial_balance', { asOf: '2026-12-31' })).lines.map(({ number }) => number),
    done: ['1100', '2100', '4000'],
  },
  {
    name: "a scanned invoice's line item",
    desktop: async (desktop) => {
      const claude = new HttpsServer('api.anthropic.com');
      await claude.start(desktop);
      const read = readLine('Safety helmets', '100.00', { is_inventory: true });
      claude.serve('/v1/messages', claudeAnswer({ lines: [read] }));
      // This desktop has no keyring.
      const appFolder = path.join(desktop.home, '.local/share/ca.quorin.accounting');
      mkdirSync(appFolder, { recursive: true });
      writeFileSync(path.join(appFolder, 'settings.json'), JSON.stringify({ anthropic_api_key: claudeKey }));
    },
    modules: ['purchases', 'inventory', 'invoice_scanning'],
    books: boots,
    route: '/payables/scan',
    // The invoice read, its line taken for a new item.
    prepare: async (window) => {
      await window.upload(path.resolve(import.meta.dirname, '../../../icons/32x32.png'));
      await window.click('Read invoice');
    },
    typed: [['Item, line 1', 'boot']],
    button: 'Create draft bill',
    // The boxes for the new item that the line would have made.
    shows: (window) => window.evaluate('return !!document.querySelector(\'[aria-label="New item name, line 1"]\')'),
    after: false,
    posted: async (window) => {
      const bills = await window.call('list_bills', {});
      const items = (await window.call('list_inventory_items')).map(({ name }) => name);
      const lines = await Promise.all(bills.map(async ({ id }) => (await window.call('get_bill', { id })).lines));
      return lines.length === 0 ? [] : [items, lines.flat().map(({ itemName }) => itemName)];
    },
    done: [['Leather work boots'], ['Leather work boots']],
  },
];

/** The lines of a journal entry that posts: 10.00 from 1010 · Chequing Account to 6100 · Rent. */
export const entryLines: [string, string][] = [
  ['Account, line 1', '6100\t'],
  ['Debit, line 1', '10'],
  ['Account, line 2', '1010\t'],
  ['Credit, line 2', '10'],
];

/** Scrolls the button into view, as the user would where the page is taller than the window, and tells where it is. */
export async function buttonAt(window: AppWindow, name: string) {
  await window.evaluate(
    `[...document.querySelectorAll('button')].find((button) => button.textContent.trim().startsWith(arguments[0]))
      .scrollIntoView({ block: 'nearest' })`,
    name,
  );
  return window.whereIs('button', name);
}

/** Opens the case's form afresh, types into it, and tells where its button is. */
export async function typeCase(window: AppWindow, given: Case) {
  await window.goto(given.route);
  if (given.button === 'Post credit note') {
    await window.waitForText('Post bill');
    await window.mouseClick('button', 'Credit note');
  }
  await given.prepare?.(window);
  await window.waitForText(given.button);
  await typeInto(window, given.typed);
  return buttonAt(window, given.button);
}
