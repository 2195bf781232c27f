import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { expect } from 'vitest';
import { test, type AppWindow } from './support/window';

/** Two quarters of 2020 kept in Wave: the first's 135.00 remitted there, the second's 280.00 left owing. */
async function moveFromWave(window: AppWindow) {
  const history = path.join(window.desktop.home, 'accounting.csv');
  writeFileSync(
    history,
    [
      'Transaction ID,Transaction Date,Account Name,Account Group,Account Type,Debit Amount,Credit Amount',
      '1,2020-01-15,Bank,Asset,Cash and Bank,1150,',
      '1,2020-01-15,Sales,Income,Income,,1000',
      '1,2020-01-15,HST,Liability,Sales Tax on Sales,,150',
      '2,2020-04-10,Bank,Asset,Cash and Bank,2280,',
      '2,2020-04-10,Sales,Income,Income,,2000',
      '2,2020-04-10,HST,Liability,Sales Tax on Sales,,280',
      '3,2020-04-28,HST,Liability,Sales Tax on Sales,150,',
      '3,2020-04-28,Bank,Asset,Cash and Bank,,150',
      '4,2020-06-26,Office Supplies,Expense,Operating Expense,10,',
      '4,2020-06-26,Bank,Asset,Cash and Bank,,10',
    ].join('\n'),
  );
  const { plan } = await window.call('wave_preview', { path: history });
  await window.call('wave_import', { plan });
}

/** Scrolls to a button, as a user does who sees it further down, and clicks it with the real mouse. */
async function pressButton(window: AppWindow, text: string) {
  await window.evaluate(
    `[...document.querySelectorAll('button')].find((button) => button.textContent.trim().startsWith(arguments[0]))
       .scrollIntoView({ block: 'center' })`,
    text,
  );
  await window.mouseClick('button', text);
}

/** Nothing runs off the side of the window. */
const fitsAcross = (window: AppWindow) =>
  window.evaluate<boolean>('return document.documentElement.scrollWidth <= innerWidth');

test.for([
  [1280, 800],
  [1000, 640],
])('a quarter kept in Wave is recorded, adjusted and settled at %i by %i', async ([width, height], { window }) => {
  await window.openCompany(['sales_tax']);
  await window.call('set_gst_hst_frequency', { frequency: 'quarterly', from: null });
  await moveFromWave(window);
  await window.resize(width, height);

  await window.goto('/gst-hst/return?from=2020-04-01&to=2020-06-30');
  await window.waitForText(
    "Wave's books run to June 26, 2020, and nothing is entered here for this period's later days",
  );
  expect(await fitsAcross(window)).toBe(true);
  await pressButton(window, 'Record as filed in Wave');
  await window.waitForText('Nothing else is paid for it here.');

  const line = async (number: string, debitCents: number, creditCents: number) => ({
    accountId: (await window.call('list_accounts')).find((account) => account.number === number)!.id,
    description: '',
    debitCents,
    creditCents,
  });
  await window.call('post_journal_entry', {
    entry: { date: '2020-05-10', memo: 'Paper', lines: [await line('2110', 7000, 0), await line('1010', 0, 7000)] },
  });
  await window.goto('/gst-hst/return?from=2020-04-01&to=2020-06-30');
  await window.waitForText('ask the CRA to adjust the return filed in Wave');
  expect(await fitsAcross(window)).toBe(true);
  await pressButton(window, 'Record the adjustment');
  await window.waitForText('What the adjustment recorded here changed is settled here, below.');
  expect(await window.shown('Amount')).toBe('70.00');
  await pressButton(window, 'Record refund');
  await window.waitForText('Nothing else is paid for it here.');

  await window.goto('/gst-hst');
  await window.waitForText('Wave left $130.00 owed to the CRA');
  expect(await fitsAcross(window)).toBe(true);
});

test.for([
  [1280, 800],
  [1000, 640],
])('an instalment form offers no filed year, and says why, at %i by %i', async ([width, height], { window }) => {
  await window.openCompany(['sales_tax']);
  const bank = (await window.call('list_accounts')).find((account) => account.number === '1010')!.id;
  await window.call('post_journal_entry', {
    entry: {
      date: '2020-03-01',
      memo: 'Sales tax',
      lines: [
        { accountId: bank, description: '', debitCents: 900000, creditCents: 0 },
        {
          accountId: (await window.call('list_accounts')).find((account) => account.number === '2100')!.id,
          description: '',
          debitCents: 0,
          creditCents: 900000,
        },
      ],
    },
  });
  await window.call('file_gst_hst_return', {
    input: {
      periodStart: '2020-01-01',
      periodEnd: '2020-12-31',
      filedDate: '2021-01-10',
      instalmentsCents: 0,
      elsewhere: false,
    },
    today: '2021-01-10',
  });
  await window.resize(width, height);
  await window.goto('/gst-hst');
  await pressButton(window, 'Record an instalment');
  await window.typeOver('Date paid', '2021-01-25');
  await window.waitForText('The return for the fiscal year 2020-01-01 to 2020-12-31 is filed');
  const offered = await window.evaluate<string[]>(
    `const select = [...document.querySelectorAll('select')].find((box) => box.labels[0]?.textContent.includes('Toward the fiscal year'));
     return [...select.options].map((option) => option.value);`,
  );
  expect(offered).toEqual(['2021-01-01']);
  expect(await fitsAcross(window)).toBe(true);
});
