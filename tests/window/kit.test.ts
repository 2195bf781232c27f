/** The kit's promises, kept in the engine that users run: by the real keyboard and the real mouse. */
import { expect } from 'vitest';
import { blankContact } from '../../ui/src/lib/subledger/contacts';
import { addVendor, postBill } from '../../ui/tests/support/payables';
import { entryLines } from './support/held-choices';
import { test, type AppWindow } from './support/window';

const contact = (name: string) => ({ ...blankContact, name, accountNumber: null, taxNumber: null });

/** The box that has the cursor: its label, what it shows, and what is said under it. */
function focused(window: AppWindow) {
  return window.evaluate<{ label: string; value: string; said: string | null }>(`
    const box = document.activeElement;
    const under = document.getElementById(box.getAttribute('aria-describedby') ?? '');
    return { label: box.getAttribute('aria-label') ?? box.labels?.[0]?.textContent ?? '', value: box.value,
      said: under?.textContent ?? null };`);
}

/** Clicks into a box, found by its label, with the real mouse. */
const clickBox = (window: AppWindow, label: string) => window.clickBox(label);

/** Every way of saving a bill or an invoice: the keyboard's, and each button's under the mouse. */
const savers = (post: string): [string, (window: AppWindow) => Promise<unknown>][] => [
  ['Ctrl+Enter', (window) => window.press('ctrl+Return')],
  [post, (window) => window.mouseClick('button', post)],
  ['Save as draft', (window) => window.mouseClick('button', 'Save as draft')],
  ['Post and copy', (window) => window.mouseClick('button', 'Post and copy')],
];

test('an emptied vendor or customer is no choice, by any key or button', async ({ window }) => {
  await window.openCompany(['purchases', 'sales']);
  await addVendor(window, { name: 'Northern Supply' });
  await window.call('save_customer', { customer: contact('Halifax Harbour Tours') });

  const cases = [
    { route: '/payables/bills/new', label: 'Vendor', typed: 'north', post: 'Post bill', sentence: 'Choose a vendor.' },
    {
      route: '/sales/invoices/new',
      label: 'Customer',
      typed: 'harbour',
      post: 'Post invoice',
      sentence: 'Choose a customer.',
    },
  ];
  for (const { route, label, typed, post, sentence } of cases) {
    await window.goto(route);
    await window.waitForText(post);
    await clickBox(window, label);
    await window.type(typed);
    await window.press('Tab');
    if (label === 'Vendor') {
      await clickBox(window, 'Account, line 1');
      await window.type('5000');
      await window.press('Tab');
      await clickBox(window, 'Amount, line 1');
      await window.type('100');
    } else {
      await clickBox(window, 'Rate, line 1');
      await window.type('85');
    }
    // Emptied by the keys a user would press, and then left, or not.
    await clickBox(window, label);
    await window.press('BackSpace');
    for (const [way, save] of savers(post)) {
      await save(window);
      await expect
        .poll(() => focused(window), { message: `${label}, ${way}` })
        .toEqual({ label, value: '', said: sentence });
    }
    await window.press('Return');
    await window.press('ctrl+Return');
    await expect
      .poll(() => focused(window), { message: `${label}, Enter in the emptied box` })
      .toMatchObject({ label, said: sentence });
  }
  expect(await window.call('list_bills', {})).toEqual([]);
  expect(await window.call('list_invoices', {})).toEqual([]);
});

const pickerPages = [
  {
    route: '/payables/bills/new',
    boxes: [
      { label: 'Account, line 1', first: '6110', then: '6400' },
      { label: 'Vendor', first: 'north', then: 'harb' },
    ],
  },
  { route: '/sales/invoices/new', boxes: [{ label: 'Customer', first: 'halifax', then: 'dart' }] },
];

// A page of its own for each, since leaving typing behind waits on the window's question.
test.for(pickerPages)(
  'a click into a picker on $route selects what it shows, so typing replaces it',
  async ({ route, boxes }, { window }) => {
    await window.openCompany(['purchases', 'sales']);
    await addVendor(window, { name: 'Northern Supply' });
    await addVendor(window, { name: 'Harbour Power' });
    await window.call('save_customer', { customer: contact('Halifax Harbour Tours') });
    await window.call('save_customer', { customer: contact('Dartmouth Dental') });
    await window.goto(route);
    await window.waitForText('Save as draft');
    for (const { label, first, then } of boxes) {
      await clickBox(window, label);
      await window.type(first);
      await window.press('Tab');
      await window.mouseClick('h1');
      await clickBox(window, label);
      await window.type(then);
      await expect.poll(async () => (await focused(window)).value, { message: label }).toBe(then);
    }
  },
);

test('only the marked option looks chosen, and Enter takes it whatever the pointer is over', async ({ window }) => {
  await window.openCompany(['purchases']);
  await window.goto('/payables/bills/new');
  await window.waitForText('Post bill');
  await clickBox(window, 'Account, line 1');
  await window.type('61');
  const marked = () =>
    window.evaluate<string>(`return document.getElementById(document.activeElement.getAttribute('aria-activedescendant'))
      ?.textContent.trim()`);
  // The best match first, and the next once the window has taken the arrow.
  await expect.poll(marked).toBe('6100 · Rent');
  await window.press('Down');
  await expect.poll(marked).not.toBe('6100 · Rent');
  const markedLabel = await marked();
  const other = await window.evaluate<string>(
    `return [...document.querySelectorAll('[role=option]')].map((option) => option.textContent.trim())
       .find((label) => label !== arguments[0])`,
    markedLabel,
  );
  await window.mouse(await window.whereIs('[role=option]', other));
  const look = (label: string) =>
    window.evaluate<string>(
      `const option = [...document.querySelectorAll('[role=option]')].find((o) => o.textContent.trim() === arguments[0]);
       const style = getComputedStyle(option);
       return [style.backgroundColor, style.boxShadow, style.color].join(' ');`,
      label,
    );
  await expect
    .poll(() => window.evaluate('return document.querySelector("[role=option]:hover")?.textContent.trim()'))
    .toBe(other);
  expect(await look(other)).not.toBe(await look(markedLabel));
  expect(await marked(), 'the pointer moves no mark').toBe(markedLabel);
  await window.press('Return');
  expect((await focused(window)).value).toBe(markedLabel);
});

test('nothing moves from under the pointer while it clicks', async ({ window }) => {
  await window.openCompany(['purchases']);
  await addVendor(window, { name: 'Northern Supply', termsDays: 30 });

  /** Types into each box in turn, each reached with the mouse. */
  const typeInto = async (...boxes: [label: string, text: string][]) => {
    for (const [label, text] of boxes) {
      await clickBox(window, label);
      await window.type(text);
    }
  };

  // Choosing the vendor as the box is left brings the due date's hint of the vendor's terms.
  await window.goto('/payables/bills/new');
  await window.waitForText('Post bill');
  await typeInto(['Account, line 1', '5000'], ['Amount, line 1', '100'], ['Vendor', 'north']);
  const billDate = await window.shown('Bill date');
  // The press shows the due date that the vendor's terms bring, and the next one saves.
  await window.mouseClick('button', 'Save as draft');
  await expect.poll(() => window.shown('Due date')).not.toBe(billDate);
  expect(await window.evaluate('return location.pathname')).toBe('/payables/bills/new');
  await window.takeIn();
  await window.mouseClick('button', 'Save as draft');
  await expect.poll(() => window.evaluate('return location.pathname')).toBe('/payables');
  expect(await window.call('list_bills', {})).toMatchObject([{ status: 'draft', vendorName: 'Northern Supply' }]);

  // Choosing a line's account as the box is left brings the line's words on what a debit or a credit does to it.
  await window.goto('/journal/new');
  await window.waitForText('Post entry');
  await typeInto(['Account, line 1', '6100'], ['Debit, line 1', '100'], ['Credit, line 2', '100']);
  await window.mouseClick('button', 'Post entry');
  await window.waitForText('Line 2: choose an account.');
  await typeInto(['Account, line 2', '1010']);
  await window.mouseClick('button', 'Post entry');
  await expect.poll(() => window.evaluate('return location.pathname')).toBe('/journal');
});

test("a choice that moves on to the next question can't answer it", async ({ window }) => {
  const { file } = await window.call('create_company', { name: 'Acme Ltd.', fiscalYearStartMonth: 1, modules: [] });
  await window.call('open_company', { file });
  const unset = { legalName: null, businessNumber: null, gstHstNumber: null, payrollNumber: null };
  const address = { addressLine1: null, addressLine2: null, city: null, postalCode: null, phone: null, email: null };
  const details = { name: 'Acme Ltd.', provincialRegistryId: null, website: null, businessStructure: null };
  await window.call('update_company_details', {
    details: { ...unset, ...address, ...details, province: 'NS', fiscalYearStartMonth: 1 },
  });
  await window.goto('/');
  await window.mouseClick('button', "Let's start");
  await window.waitForText('Which province');
  await window.mouseClick('button', 'Continue');
  await window.mouseClick('button', 'Skip for now');
  await window.mouseClick('button', 'Corporation');
  await window.mouseClick('button', 'January');
  await window.waitForText('Do you send invoices');
  const heading = () => window.evaluate<string>("return document.querySelector('h1').textContent");
  const chosen = () => window.evaluate<number>("return document.querySelectorAll('[aria-pressed=true]').length");

  // "Yes", then a click where "Continue" was, out of habit.
  const continuing = await window.whereIs('button', 'Continue');
  await window.mouseClick('button', 'Yes');
  await expect.poll(heading).toBe('Are you registered for GST/HST?');
  await window.mouse(continuing, 'click', '1');
  await window.waitForText('Choose an answer to carry on.');
  expect(await heading()).toBe('Are you registered for GST/HST?');
  expect(await chosen()).toBe(0);

  // A double click on "No" answers one question.
  await window.mouseClick('button', 'No');
  await expect.poll(heading).toBe('Do you want to keep track of bills from suppliers?');
  await window.mouse(await window.whereIs('button', 'Yes'), 'click', '--repeat', '2', '--delay', '60', '1');
  await expect.poll(heading).toBe('Do you buy products to resell?');
  // The second click, on the next question's card, took no focus and selected no word.
  expect(
    await window.evaluate(`return [document.activeElement.closest('button')?.textContent.trim() ?? null,
      getSelection().toString()]`),
  ).toEqual([null, '']);
  await window.mouse(await window.whereIs('h1'));
  expect(await chosen()).toBe(0);
});

test.for([
  {
    route: '/payables/payments/new?vendor=1&bill=1',
    label: 'Vendor',
    sentence: 'Choose a vendor.',
    rows: 'Pay everything owing',
  },
  {
    route: '/sales/payments/new?customer=1&invoice=1',
    label: 'Customer',
    sentence: 'Choose a customer.',
    rows: 'Paid everything owing',
  },
])(
  "a press on $route's button stays where it was pressed while an emptied $label would take the table away",
  async ({ route, label, sentence, rows }, { window }) => {
    await window.openCompany(['purchases', 'sales']);
    await addVendor(window, { name: 'Northern Supply' });
    await postBill(window, 5000);
    await window.call('save_customer', { customer: contact('Halifax Harbour Tours') });
    const accountId = (await window.call('list_accounts')).find(({ number }) => number === '4000')!.id;
    const line = { accountId, description: '', quantity: 100, unitPriceCents: 5000, taxCodeId: null };
    const invoice = { id: null, customerId: 1, invoiceDate: '2026-05-01', dueDate: '2026-05-31', memo: '' };
    await window.call('save_invoice', { invoice: { ...invoice, isCredit: false, lines: [line] }, post: true });

    await window.goto(route);
    await window.waitForText('Record payment of $50.00');
    await clickBox(window, label);
    await window.press('BackSpace');
    const button = await window.whereIs('button', 'Record payment');
    await window.mouse(button, 'mousedown', '1');
    await expect.poll(() => focused(window)).not.toMatchObject({ label });
    // Leaving the box as the button went down chose nothing; what that takes away waits for the button to come up.
    expect(await window.whereIs('button', 'Record payment'), 'held').toEqual(button);
    expect(await window.evaluate(`return document.body.innerText.includes(arguments[0])`, rows)).toBe(true);
    await window.release();
    await expect.poll(() => focused(window)).toEqual({ label, value: '', said: sentence });
    expect(await window.evaluate(`return document.body.innerText.includes(arguments[0])`, rows)).toBe(false);
    expect(await window.call('list_bill_payments', { vendorId: null })).toEqual([]);
    expect(await window.call('list_customer_payments', { customerId: null })).toEqual([]);
  },
);

test("a bill's dates are refused under the date that is wrong, with the cursor in it", async ({ window }) => {
  await window.openCompany(['purchases']);
  await addVendor(window, { name: 'Northern Supply', termsDays: 30 });
  const retype = async (label: string, text: string) => {
    await clickBox(window, label);
    await window.press('ctrl+a', 'BackSpace');
    if (text) await window.type(text);
    // A busy window takes a moment to catch up with the keys.
    await expect.poll(() => window.shown(label), { message: label }).toBe(text);
  };
  const dueDate = () =>
    window.evaluate<string>(
      `return document.getElementById([...document.querySelectorAll('label')].find((label) =>
         label.textContent.trim() === 'Due date').htmlFor).value`,
    );

  await window.goto('/payables/bills/new');
  await window.waitForText('Post bill');
  await clickBox(window, 'Account, line 1');
  await window.type('5000');
  await clickBox(window, 'Amount, line 1');
  await window.type('100');
  await clickBox(window, 'Vendor');
  await window.type('north');
  await window.press('Tab');
  await retype('Bill date', '2026-05-10');
  await window.press('Tab');
  await expect.poll(dueDate).toBe('2026-06-09');

  // Emptied, the bill date is said to be wanted in the program's words, and the due date stays.
  await retype('Bill date', '');
  await window.mouseClick('button', 'Post bill');
  await expect
    .poll(() => focused(window))
    .toEqual({ label: 'Bill date', value: '', said: 'Enter a valid date (YYYY-MM-DD).' });
  expect(await dueDate()).toBe('2026-06-09');
  expect(await window.evaluate('return document.body.innerText')).not.toContain('Fill out this field');

  await window.type('2026-05-10');
  await retype('Due date', '2026-05-01');
  await window.mouseClick('button', 'Post bill');
  await expect
    .poll(() => focused(window))
    .toEqual({ label: 'Due date', value: '2026-05-01', said: "The due date can't be before the bill date." });
  expect(await window.call('list_bills', {})).toEqual([]);
});

interface DateRefusal {
  name: string;
  size?: [number, number];
  modules: string[];
  books: (window: AppWindow) => Promise<unknown>;
  route: string;
  open?: string;
  typed: [string, string][];
  button: string;
  label: string;
  said: string;
}

test.for<DateRefusal>([
  {
    name: "a pay run's period that ends before it starts",
    modules: ['payroll'],
    books: async () => {},
    route: '/payroll',
    open: 'New pay run',
    typed: [
      ['Period starts', '2026-04-06'],
      ['Period ends', '2026-04-01'],
    ],
    button: 'Start pay run',
    label: 'Period ends',
    said: 'The period must start on or before the day it ends.',
  },
  {
    name: 'a GST/HST return filed before its period ends',
    modules: ['sales_tax'],
    books: (window: AppWindow) => window.call('set_gst_hst_frequency', { frequency: 'quarterly' }),
    route: '/gst-hst/return?from=2026-01-01&to=2026-03-31',
    typed: [['Date filed', '2026-03-15']],
    button: 'Mark as filed',
    label: 'Date filed',
    said: 'A return can only be filed after its period ends.',
  },
  {
    name: 'a bill dated before any GST/HST rate',
    modules: ['purchases', 'sales_tax'],
    books: (window: AppWindow) => addVendor(window, { name: 'Northern Supply' }),
    route: '/payables/bills/new',
    typed: [
      ['Vendor', 'north\t'],
      ['Account, line 1', '5000\t'],
      ['Amount, line 1', '100'],
      ['Bill date', '1900-01-01'],
    ],
    button: 'Post bill',
    label: 'Bill date',
    said: 'No GST/HST rate is known on 1900-01-01 for HST-NS.',
  },
  {
    name: 'an invoice dated before any GST/HST rate',
    modules: ['sales', 'sales_tax'],
    books: (window: AppWindow) => window.call('save_customer', { customer: contact('Halifax Harbour Tours') }),
    route: '/sales/invoices/new',
    typed: [
      ['Customer', 'halifax\t'],
      ['Rate, line 1', '85'],
      ['Invoice date', '1900-01-01'],
    ],
    button: 'Post invoice',
    label: 'Invoice date',
    said: 'No GST/HST rate is known on 1900-01-01 for HST-NS.',
  },
  ...(
    [
      [1280, 800],
      [1000, 640],
    ] as const
  ).flatMap(([width, height]): DateRefusal[] => {
    const locked = (window: AppWindow) => window.call('set_locked_through', { date: '2026-03-31' });
    const said =
      'The books are locked through 2026-03-31, so nothing dated 2026-03-15 can be posted, changed or voided. ' +
      'To change that period, move the lock date in Settings.';
    return [
      {
        name: `a journal entry dated in the locked period, at ${width} by ${height}`,
        size: [width, height],
        modules: [],
        books: locked,
        route: '/journal/new',
        typed: [...entryLines, ['Date', '2026-03-15']],
        button: 'Post entry',
        label: 'Date',
        said,
      },
      {
        name: `a bill dated in the locked period, at ${width} by ${height}`,
        size: [width, height],
        modules: ['purchases'],
        books: async (window: AppWindow) => {
          await addVendor(window, { name: 'Northern Supply' });
          await locked(window);
        },
        route: '/payables/bills/new',
        typed: [
          ['Vendor', 'north\t'],
          ['Account, line 1', '5000\t'],
          ['Amount, line 1', '100'],
          ['Bill date', '2026-03-15'],
        ],
        button: 'Post bill',
        label: 'Bill date',
        said,
      },
    ];
  }),
])('$name is refused under the date, with the cursor in it', async (given, { window }) => {
  if (given.size) await window.resize(...given.size);
  await window.openCompany(given.modules);
  await given.books(window);
  await window.goto(given.route);
  if (given.open) await window.mouseClick('button', given.open);
  await window.waitForText(given.button);
  for (const [label, text] of given.typed) {
    await window.typeOver(label, text.replace(/\t$/, ''));
    if (text.endsWith('\t')) await window.press('Tab');
  }
  await window.mouseClick('button', given.button);
  await expect.poll(() => focused(window)).toMatchObject({ label: given.label, said: given.said });
  // Said there alone, not at the foot or the top of the page as well.
  expect(await window.evaluate('return document.body.innerText.split(arguments[0]).length - 1', given.said)).toBe(1);
});

test.for([
  {
    route: '/sales/invoices/new',
    kind: 'Invoice',
    modules: ['sales', 'sales_tax'],
    order: ['Account', 'Description', 'Qty', 'Rate', 'Tax code'],
  },
  {
    route: '/sales/invoices/new',
    kind: 'Credit note',
    modules: ['sales', 'sales_tax'],
    order: ['Account', 'Description', 'Qty', 'Rate', 'Tax code'],
  },
  {
    route: '/payables/bills/new',
    kind: 'Bill',
    modules: ['purchases', 'sales_tax'],
    order: ['Account', 'Description', 'Qty', 'Rate', 'Amount', 'Tax code', 'GST/HST'],
  },
  {
    route: '/payables/bills/new',
    kind: 'Credit note',
    modules: ['purchases', 'sales_tax'],
    order: ['Account', 'Description', 'Qty', 'Rate', 'Amount', 'Tax code', 'GST/HST'],
  },
  { route: '/journal/new', kind: '', modules: [], order: ['Account', 'Description', 'Debit', 'Credit'] },
])('Tab goes along a line of $route $kind as it reads', async ({ route, kind, modules, order }, { window }) => {
  await window.openCompany(modules);
  await window.resize(1000, 640);
  await window.goto(route);
  await window.waitForText('Add line');
  if (kind) await window.mouseClick('button', kind);
  await clickBox(window, 'Account, line 1');
  const seen = [(await focused(window)).label];
  for (const _ of order.slice(1)) {
    await window.press('Tab');
    seen.push((await focused(window)).label);
  }
  expect(seen).toEqual(order.map((box) => `${box}, line 1`));
});

test.for([
  { route: '/sales/invoices/new', modules: ['sales', 'sales_tax'] },
  { route: '/journal/new', modules: [] },
])('digits Tabbed into $route line account choose only a whole number', async ({ route, modules }, { window }) => {
  await window.openCompany(modules);
  await window.resize(1000, 640);
  await window.goto(route);
  await window.waitForText('Add line');
  for (let presses = 0; (await focused(window)).label !== 'Account, line 1'; presses++) {
    expect(presses).toBeLessThan(20);
    await window.press('Tab');
  }
  const picker = () =>
    window.evaluate<{ label: string; value: string; listed: string[]; chosen: number }>(`
      const box = document.activeElement;
      const list = document.getElementById(box.getAttribute('aria-controls'));
      const options = list && !list.hidden ? [...list.querySelectorAll('[role=option]')] : [];
      return { label: box.getAttribute('aria-label'), value: box.value,
        listed: options.map((option) => option.textContent.trim().slice(0, 4)),
        chosen: options.filter((option) => option.getAttribute('aria-selected') === 'true').length };`);
  // The start of numbers: the cursor stays, and the list shows what it would take.
  await window.type('10');
  await window.press('Tab');
  await expect.poll(picker).toEqual({ label: 'Account, line 1', value: '10', listed: ['1000', '1010'], chosen: 0 });
  await window.press('Return');
  await expect.poll(() => window.shown('Account, line 1')).toBe('1000 · Cash on Hand');
  // A whole number is taken on the way through.
  await window.press('ctrl+a');
  await window.type('5000');
  await window.press('Tab');
  await expect.poll(() => focused(window)).toMatchObject({ label: 'Description, line 1' });
  expect(await window.shown('Account, line 1')).toBe('5000 · Purchases');
});
