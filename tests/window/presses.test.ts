/**
 * A press posts what every field shows, by the real keys and mouse, at both sizes: a date typed short is posted as the
 * day it reads as, a date that moves another is shown moving it first, and a press that follows a press too soon (a
 * double click, a click and then Enter) posts nothing that the first one brought in.
 */
import { mkdtempSync, readFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { setTimeout as pause } from 'node:timers/promises';
import { expect } from 'vitest';
import { addVendor, postBill } from '../../ui/tests/support/payables';
import {
  accountId,
  boots,
  buttonAt,
  cases,
  contact,
  entryLines,
  says,
  typeCase,
  typeInto,
} from './support/held-choices';
import { AppWindow, test } from './support/window';

const sizes = [
  [1280, 800],
  [1000, 640],
] as const;

/** A company of its own for each try, so that each starts from the same books. */
let companies = 0;
async function freshBooks(window: AppWindow, modules: string[]) {
  const { file } = await window.call('create_company', {
    name: `Acme ${++companies}`,
    fiscalYearStartMonth: 1,
    modules,
  });
  await window.call('open_company', { file });
  await window.call('finish_setup');
}

/** The windows the program has open under its own name: its main window, and any question it asks. */
const titled = async (window: AppWindow) =>
  (await window.desktop.run('xdotool', 'search', '--onlyvisible', '--name', '^Quorin Accounting$')).split('\n');

/** Answers Yes to the question that the press asks. */
async function answerYes(window: AppWindow) {
  const [main] = await titled(window);
  await expect.poll(async () => (await titled(window)).length).toBe(2);
  const question = (await titled(window)).find((id) => id !== main)!;
  await window.desktop.run('xdotool', 'windowactivate', '--sync', question, 'key', 'Return');
}

interface Dated {
  name: string;
  modules: string[];
  books?: (window: AppWindow) => Promise<unknown>;
  route: string;
  /** The button that opens the form. */
  open?: string;
  typed: [string, string][];
  date: string;
  button: string;
  /** The field that the date moves, such as a due date. */
  moves?: string;
  /** Whether posting asks first. */
  asks?: boolean;
  /** What the books hold: the date of each posted document, and what the date moved. */
  posted: (window: AppWindow) => Promise<string[][]>;
}

const year = { from: '2026-01-01', to: '2026-12-31' };

const dated: Dated[] = [
  {
    name: 'a journal entry',
    modules: [],
    route: '/journal/new',
    typed: entryLines,
    date: 'Date',
    button: 'Post entry',
    posted: async (window) => (await window.call('list_journal_entries', year)).map(({ date }) => [date]),
  },
  {
    name: 'an invoice',
    modules: ['sales'],
    books: (window) => window.call('save_customer', { customer: contact('Halifax Harbour Tours', 30) }),
    route: '/sales/invoices/new',
    typed: [
      ['Customer', 'halifax\t'],
      ['Rate, line 1', '85'],
    ],
    date: 'Invoice date',
    moves: 'Due date',
    button: 'Post invoice',
    posted: async (window) =>
      (await window.call('list_invoices', {})).map(({ invoiceDate, dueDate }) => [invoiceDate, dueDate]),
  },
  {
    name: 'a bill',
    modules: ['purchases'],
    books: (window) => addVendor(window, { name: 'Northern Supply', termsDays: 30 }),
    route: '/payables/bills/new',
    typed: [
      ['Vendor', 'north\t'],
      ['Account, line 1', '5000\t'],
      ['Amount, line 1', '100'],
    ],
    date: 'Bill date',
    moves: 'Due date',
    button: 'Post bill',
    posted: async (window) => (await window.call('list_bills', {})).map(({ billDate, dueDate }) => [billDate, dueDate]),
  },
  {
    name: "a GST/HST return's filing",
    modules: ['sales_tax'],
    books: (window) => window.call('set_gst_hst_frequency', { frequency: 'quarterly' }),
    route: '/gst-hst/return?from=2026-01-01&to=2026-03-31',
    typed: [],
    date: 'Date filed',
    button: 'Mark as filed',
    posted: async (window) =>
      (await window.call('gst_hst_periods', { date: '2026-01-01', today: '2026-12-31' }))[1].flatMap(({ filed }) =>
        filed ? [[filed.filedDate]] : [],
      ),
  },
  {
    name: "a customer's payment",
    modules: ['sales'],
    books: async (window) => {
      const customerId = await window.call('save_customer', { customer: contact('Halifax Harbour Tours') });
      const line = { accountId: await accountId(window, '4000'), description: '', quantity: 100, unitPriceCents: 5000 };
      const invoice = { id: null, customerId, invoiceDate: '2026-05-01', dueDate: '2026-05-31', memo: '' };
      const lines = [{ ...line, taxCodeId: null }];
      await window.call('save_invoice', { invoice: { ...invoice, isCredit: false, lines }, post: true });
    },
    route: '/sales/payments/new?customer=1&invoice=1',
    typed: [],
    date: 'Date received',
    button: 'Record payment',
    posted: async (window) =>
      (await window.call('list_customer_payments', { customerId: null })).map(({ date }) => [date]),
  },
  {
    name: 'a pay run',
    modules: ['payroll'],
    route: '/payroll',
    open: 'New pay run',
    typed: [],
    date: 'Period starts',
    moves: 'Period ends',
    button: 'Start pay run',
    posted: async (window) =>
      (await window.call('list_pay_runs')).map(({ periodStart, periodEnd }) => [periodStart, periodEnd]),
  },
  {
    name: 'a GST/HST instalment',
    modules: ['sales_tax'],
    books: (window) => window.call('set_gst_hst_frequency', { frequency: 'annual' }),
    route: '/gst-hst',
    open: 'Record an instalment',
    typed: [['Amount', '100']],
    date: 'Date paid',
    button: 'Record instalment',
    posted: async (window) => (await window.call('gst_hst_payments', year)).map(({ date }) => [date]),
  },
  {
    name: 'a stock count',
    modules: ['purchases', 'inventory'],
    books: async (window) => {
      await boots(window);
      await postBill(window, 8000, {}, { itemId: 1, quantity: 200, unitPriceCents: 4000 });
    },
    route: '/inventory/counts/new',
    typed: [['Quantity, line 1', '2']],
    date: 'Date of the count',
    button: 'Post count',
    asks: true,
    posted: async (window) => (await window.call('list_inventory_counts')).map(({ date }) => [date]),
  },
];

const submits: [string, (window: AppWindow, name: string) => Promise<unknown>][] = [
  ['Ctrl+Enter', (window) => window.press('ctrl+Return')],
  ['a click', async (window, name) => window.mouse(await buttonAt(window, name), 'click', '1')],
];

test.for(dated)(
  '$name posts the date typed short as the day it reads as, by either press',
  async (given, { window }) => {
    for (const [width, height] of sizes) {
      await window.resize(width, height);
      for (const [press, submit] of submits) {
        const at = `${press} at ${width} by ${height}`;
        await freshBooks(window, given.modules);
        await given.books?.(window);
        await window.goto(given.route);
        if (given.open) await window.mouseClick('button', given.open);
        await window.waitForText(given.button);
        await typeInto(window, given.typed);
        const moved = given.moves && (await window.shown(given.moves));
        // Scrolled to, as by the user, where the form is taller than the window.
        await window.evaluate(
          `const label = [...document.querySelectorAll('label')].find((label) => label.textContent.trim() === arguments[0]);
           document.getElementById(label.htmlFor).scrollIntoView({ block: 'nearest' })`,
          given.date,
        );
        await window.typeOver(given.date, '2026-6-1');
        await submit(window, given.button);
        const shown = ['2026-06-01'];
        if (given.moves) {
          // The box reads as the day it is taken for, and what that moves is shown; nothing is posted until a press
          // that comes after it has been seen.
          await expect.poll(() => window.shown(given.date), { message: at }).toBe('2026-06-01');
          await expect.poll(() => window.shown(given.moves!), { message: at }).not.toBe(moved);
          shown.push(await window.shown(given.moves));
          expect(await given.posted(window), at).toEqual([]);
          await window.takeIn();
          expect(await given.posted(window), at).toEqual([]);
          await submit(window, given.button);
        }
        if (given.asks) await answerYes(window);
        await expect.poll(() => given.posted(window), { message: at }).toEqual([shown]);
      }
    }
  },
);

test.for(sizes)(
  'an instalment dated in another fiscal year and posted at once goes toward the year shown, at %i by %i',
  async ([width, height], { window }) => {
    await window.resize(width, height);
    for (const [press, submit] of [
      ['Ctrl+Enter', ['key', 'ctrl+Return']],
      ['a click', ['click', '1']],
    ] as const) {
      const at = `${press} at ${width} by ${height}`;
      const posted = async () =>
        (await window.call('gst_hst_payments', { from: '2026-01-01', to: '2027-12-31' })).map(({ date, yearStart }) => [
          date,
          yearStart,
        ]);
      await freshBooks(window, ['sales_tax']);
      await window.call('set_gst_hst_frequency', { frequency: 'annual' });
      await window.goto('/gst-hst');
      await window.mouseClick('button', 'Record an instalment');
      await window.waitForText('Record instalment');
      await window.typeOver('Date paid', '2027-03-15');
      await expect.poll(() => window.shown('Toward the fiscal year'), { message: at }).toBe('2027-01-01');
      await typeInto(window, [['Amount', '100']]);

      // The date typed and the press made in one run of the keys and the mouse.
      await window.clickBox('Date paid');
      await window.press('ctrl+a');
      const button = await buttonAt(window, 'Record instalment');
      const keys = [...'2026-06-15'].map((key) => (key === '-' ? 'minus' : key));
      await window.mouse(button, 'key', '--delay', '20', ...keys, ...submit);
      // Where the press came while the year was still being read, it only showed it; the next one posts.
      await pause(1000);
      if ((await posted()).length === 0) {
        expect(await window.shown('Toward the fiscal year'), at).toBe('2026-01-01');
        await window.takeIn();
        await window.mouse(button, ...submit);
      }
      await expect.poll(posted, { message: at }).toEqual([['2026-06-15', '2026-01-01']]);
    }
  },
);

/** Ways of pressing again before what the first press brought in could have been seen. */
const follows: [string, (window: AppWindow, at: { x: number; y: number }) => Promise<unknown>][] = [
  ['a double click 80 ms apart', (window, at) => window.mouse(at, 'click', '--repeat', '2', '--delay', '80', '1')],
  ['a double click 250 ms apart', (window, at) => window.mouse(at, 'click', '--repeat', '2', '--delay', '250', '1')],
  ['a click and Enter at once', (window, at) => window.mouse(at, 'click', '1', 'key', 'Return')],
  ['a click and Enter 300 ms after', (window, at) => window.mouse(at, 'click', '1', 'sleep', '0.3', 'key', 'Return')],
];

test.for(cases)(
  '$name, by a press and another at once, shows what it changes and posts nothing',
  async (given, { desktop }) => {
    await given.desktop?.(desktop);
    // A little longer than GTK's 400 ms, so that a busy test machine's keys and clicks still come within it.
    desktop.setDoubleClickTime(700);
    const window = new AppWindow(desktop);
    await window.open();
    await window.openCompany(given.modules);
    await given.books(window);
    for (const [width, height] of sizes) {
      await window.resize(width, height);
      for (const [presses, press] of follows) {
        const at = `${presses} at ${width} by ${height}`;
        const before = await (async () => {
          await typeCase(window, given);
          return given.shows(window);
        })();
        await press(window, await buttonAt(window, given.button));
        await expect.poll(() => given.shows(window), { message: at }).toEqual(given.after);
        expect(before, at).not.toEqual(given.after);
        // Whatever the second press would have set going has had time to, question included.
        await window.takeIn();
        expect(await titled(window), `${at}: nothing asked`).toHaveLength(1);
        expect(await given.posted(window), `${at}: nothing posted`).toEqual([]);
      }
    }
    // Once it has been seen, the next press posts what is shown.
    await window.resize(...sizes[0]);
    await given.then?.(window);
    await window.mouseClick('button', given.button);
    if (given.asks) await answerYes(window);
    await expect.poll(() => given.posted(window), { message: 'posted as shown' }).toEqual(given.done);
  },
);

test('the wait for a second press is the desktop’s double-click time', async ({ desktop }) => {
  desktop.setDoubleClickTime(1200);
  const window = new AppWindow(desktop);
  await window.open();
  expect(await window.doubleClickTime()).toBe(1200);
  const [bill] = cases;
  await window.openCompany(bill!.modules);
  await bill!.books(window);
  const at = await typeCase(window, bill!);
  // Slower than the usual double click, but within this desktop's.
  await window.mouse(at, 'click', '1', 'sleep', '0.7', 'click', '1');
  await expect.poll(() => bill!.shows(window)).toEqual(bill!.after);
  await pause(1300);
  expect(await bill!.posted(window)).toEqual([]);
});

test.for(sizes)(
  "the General Ledger's export just after its dates change exports the period they ask for, at %i by %i",
  async ([width, height], { window, desktop }) => {
    await window.resize(width, height);
    await window.openCompany([]);
    const transfer = async (date: string, memo: string) => {
      const line = { description: '', debitCents: 0, creditCents: 0 };
      const lines = [
        { ...line, accountId: await accountId(window, '6100'), debitCents: 1000 },
        { ...line, accountId: await accountId(window, '1010'), creditCents: 1000 },
      ];
      await window.call('post_journal_entry', { entry: { date, memo, lines } });
    };
    await transfer('2026-02-10', 'February rent');
    await transfer('2026-05-10', 'May rent');
    await window.goto('/reports/ledger?from=2026-01-01&to=2026-12-31');
    await window.waitForText('February rent');

    // The dates typed and the export pressed at once, in one run of the keys and the mouse.
    await window.clickBox('From');
    const exporting = await window.whereIs('button', 'Export to Excel');
    await window.press('ctrl+a');
    await window.mouse(exporting);
    await window.type('2026-05-01');
    await desktop.run('xdotool', 'click', '1');
    await expect.poll(() => says(window, 'February rent'), { message: 'the report shown' }).toBe(false);
    // Where the press came while the report was still on its way, it only showed it; the next one exports.
    await pause(1000);
    const asked = await desktop
      .run('xdotool', 'search', '--onlyvisible', '--name', 'Export to Excel')
      .then(() => true)
      .catch(() => false);
    if (!asked) {
      await window.takeIn();
      await window.mouse(exporting, 'click', '1');
    }
    const file = path.join(mkdtempSync(path.join(os.tmpdir(), 'ledger-')), 'ledger.csv');
    await desktop.chooseFile('Export to Excel', file);
    await expect.poll(() => readFileSync(file, 'utf8'), { timeout: 10_000 }).toContain('May rent');
    expect(readFileSync(file, 'utf8')).not.toContain('February rent');
  },
);
