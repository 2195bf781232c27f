import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { expect, test, type App } from './support/app';

test.beforeEach(({ app }) => app.openCompany());

test('a quarter is filed and paid in two parts', async ({ app, page }) => {
  await app.transfer('2026-02-10', '1010', '2100', 130000);
  await app.transfer('2026-03-10', '2110', '1010', 30000);
  await page.goto('/gst-hst');
  await expect(page.getByRole('button', { name: 'Record an instalment' })).toBeVisible();
  await page.getByLabel('The CRA has you file').selectOption('quarterly');
  await page.getByRole('row', { name: /March 31, 2026 April 30, 2026 \$1,000.00 Overdue/ }).click();

  await page.getByLabel('Instalments (line 110)').fill('250');
  await expect(page.getByRole('row', { name: '113 Balance: payment due (line 115) $750.00' })).toBeVisible();
  await page.getByRole('button', { name: 'Mark as filed' }).click();
  await page.getByLabel('Amount').fill('700');
  await page.getByRole('button', { name: 'Record payment' }).click();
  await expect(page.getByLabel('Amount')).toHaveValue('50.00');
  await page.getByRole('button', { name: 'Record payment' }).click();
  await expect(page.getByText('Paid in full.')).toBeVisible();

  await page.getByRole('button', { name: 'Undo filing' }).click();
  await expect(page.getByRole('alert')).toHaveText('A payment or refund is recorded for this return. Void it first.');
  await page.getByRole('main').getByRole('link', { name: 'GST/HST Returns' }).click();
  await page.getByRole('row', { name: '$50.00' }).getByRole('button', { name: 'Void' }).click();
  await expect(page.getByText('Not paid yet')).toBeVisible();
  expect(await app.balances()).toEqual({ 1010: 30000, 2120: -30000 });
});

test("last year's refund is received, and a late entry is pointed out", async ({ app, page }) => {
  await app.transfer('2025-05-01', '2110', '1010', 8000);
  await page.goto('/gst-hst');
  await page.getByRole('button', { name: 'Record an instalment' }).click();
  await page.getByLabel('Amount').fill('-5');
  await page.getByRole('button', { name: 'Record instalment' }).click();
  await expect(page.getByRole('alert')).toHaveText('Enter the instalment amount like 1234.56.');

  await page.getByRole('button', { name: 'Previous fiscal year' }).click();
  await page.getByRole('row', { name: '$80.00 refund' }).click();
  await page.getByRole('button', { name: 'Mark as filed' }).click();
  await expect(page.getByLabel('Deposited to')).toBeVisible();
  await app.transfer('2025-06-01', '2110', '1010', 100);
  await page.getByRole('button', { name: 'Record refund' }).click();
  await expect(
    page.getByText('the books now show $0.00 of sales and other revenue, $0.00 collected and $81.00 in ITCs'),
  ).toBeVisible();
  expect(await app.balances()).toEqual({ 1010: -100, 2110: 100 });
});

test("the year's instalments start its line 110, so what it leaves to pay is after them", async ({ app, page }) => {
  await app.transfer('2025-03-01', '1010', '2100', 140000);
  const instalment = async (date: string) =>
    app.call('record_gst_hst_payment', {
      input: {
        date,
        accountId: await app.account('1010'),
        amountCents: 35000,
        returnId: null,
        reference: '',
        broughtIn: false,
        yearStart: null,
      },
    });
  // The one paid in January goes toward 2025, the year the books begin, rather than a year before them; the one
  // voided was never paid.
  for (const date of ['2025-01-31', '2025-04-30', '2025-07-31']) await instalment(date);
  await app.call('void_gst_hst_payment', { id: await instalment('2025-06-01') });

  await page.goto('/gst-hst');
  await page.getByRole('button', { name: 'Previous fiscal year' }).click();
  await expect(page.getByText('Fiscal year January 1, 2025 to December 31, 2025')).toBeVisible();
  await app.drawn(page);
  await page.getByRole('button', { name: 'Record an instalment' }).click();
  await page.getByLabel('Date paid').fill('2025-10-31');
  await expect(page.getByLabel('Toward the fiscal year')).toHaveValue('2025-01-01');
  await page.getByLabel('Amount').fill('300');
  await page.getByRole('button', { name: 'Record instalment' }).click();
  await expect(page.getByRole('row', { name: /January 31, 2025 Instalment/ })).toBeVisible();
  await page
    .getByRole('row', { name: /\$1,400.00 Overdue/ })
    .getByRole('link')
    .click();
  await expect(page.getByLabel('Instalments (line 110)')).toHaveValue('1350.00');
  await expect(
    page.getByText('the $1,350.00 of instalments recorded toward the fiscal year January 1, 2025 to December 31, 2025'),
  ).toBeVisible();
  await expect(page.getByRole('row', { name: '113 Balance: payment due (line 115) $50.00' })).toBeVisible();

  await page.getByRole('button', { name: 'Mark as filed' }).click();
  await expect(page.getByLabel('Amount')).toHaveValue('50.00');
  await page.getByRole('button', { name: 'Record payment' }).click();
  await expect(page.getByText('Paid in full.')).toBeVisible();
  expect(await app.balances()).toEqual({});
});

test("a day's sales and a receipt entered as the help shows keep their tax on the return", async ({ app, page }) => {
  const entry = async (memo: string, lines: [string, number, number][]) =>
    app.call('post_journal_entry', {
      entry: {
        date: '2026-02-10',
        memo,
        lines: await Promise.all(
          lines.map(async ([number, debitCents, creditCents]) => ({
            accountId: await app.account(number),
            description: '',
            debitCents,
            creditCents,
          })),
        ),
      },
    });
  await entry("Day's sales", [
    ['1010', 114000, 0],
    ['4000', 0, 100000],
    ['2100', 0, 14000],
  ]);
  await entry('Office supplies', [
    ['6170', 5000, 0],
    ['2110', 700, 0],
    ['1010', 0, 5700],
  ]);
  await page.goto('/gst-hst');
  await page.getByLabel('The CRA has you file').selectOption('quarterly');
  await page
    .getByRole('row', { name: /March 31, 2026/ })
    .getByRole('link')
    .click();
  for (const line of [
    '101 Sales and other revenue $1,000.00',
    '103 GST/HST collected or collectible $140.00',
    '106 Input tax credits (ITCs) for the current period $7.00',
    '109 Net tax $133.00',
  ])
    await expect(page.getByRole('row', { name: line })).toBeVisible();
});

test('a quarter filed before the change to annual filing leaves the rest of the year to file', async ({
  app,
  page,
}) => {
  await app.call('set_gst_hst_frequency', { frequency: 'quarterly' });
  await app.transfer('2025-02-10', '1010', '2100', 35000);
  await app.transfer('2025-07-10', '1010', '2100', 126000);
  await page.goto('/gst-hst');
  await page.getByRole('button', { name: 'Previous fiscal year' }).click();
  await page.getByRole('row', { name: /March 31, 2025 April 30, 2025 \$350.00/ }).click();
  await page.getByRole('button', { name: 'Mark as filed' }).click();
  await expect(page.getByRole('button', { name: 'Undo filing' })).toBeVisible();

  await page.getByRole('main').getByRole('link', { name: 'GST/HST Returns' }).click();
  await page.getByRole('button', { name: 'Previous fiscal year' }).click();
  await page.getByLabel('The CRA has you file').selectOption('annual');
  await expect(page.getByRole('row', { name: /January 1, 2025 – March 31, 2025 .* \$350.00 Filed/ })).toBeVisible();
  await page.getByRole('row', { name: /April 1, 2025 – December 31, 2025 March 31, 2026 \$1,260.00 Overdue/ }).click();
  await page.getByRole('button', { name: 'Mark as filed' }).click();
  await expect(page.getByRole('button', { name: 'Undo filing' })).toBeVisible();
  expect(await app.balances()).toEqual({ 1010: 161000, 2120: -161000 });
});

test('a change of frequency holds from the fiscal year shown, and the year before is filed as it was', async ({
  app,
  page,
}) => {
  await app.transfer('2025-05-10', '1010', '2100', 120000);
  await app.transfer('2026-02-10', '1010', '2100', 35000);
  await page.goto('/gst-hst');
  await page.getByLabel('The CRA has you file').selectOption('quarterly');
  await expect(page.getByRole('row', { name: /March 31, 2026 April 30, 2026 \$350.00 Overdue/ })).toBeVisible();
  await page.getByRole('button', { name: 'Previous fiscal year' }).click();
  await expect(page.getByLabel('The CRA has you file')).toHaveValue('annual');
  await page.getByRole('row', { name: /December 31, 2025 March 31, 2026 \$1,200.00 Overdue/ }).click();
  await page.getByRole('button', { name: 'Mark as filed' }).click();
  await page.getByRole('button', { name: 'Record payment' }).click();
  await expect(page.getByText('Paid in full.')).toBeVisible();
  await page.getByRole('main').getByRole('link', { name: 'GST/HST Returns' }).click();
  await expect(page.getByLabel('The CRA has you file')).toHaveValue('quarterly');
  await expect(page.getByRole('button', { name: 'Record an instalment' })).toHaveCount(0);
  expect((await app.balances())[2120]).toBeUndefined();
});

test('books moved in from QuickBooks mid-quarter file their first return with what was entered here', async ({
  app,
  page,
}) => {
  await app.call('set_gst_hst_frequency', { frequency: 'quarterly' });
  for (const [name, lines] of Object.entries({
    'Account List': ['Account,Type', 'Chequing,Bank', 'Sales,Income', 'GST/HST Payable,Other Current Liabilities'],
    'Trial Balance': [
      'As of February 28, 2026',
      ',Debit,Credit',
      'Chequing,22000',
      'Sales,,20000',
      'GST/HST Payable,,2000',
    ],
  })) {
    writeFileSync(path.join(app.home, `${name}.csv`), lines.join('\n'));
    app.chosenFiles.push(path.join(app.home, `${name}.csv`));
  }
  await page.goto('/settings/import');
  for (const name of ['Account List', 'Trial Balance'])
    await page.getByRole('listitem', { name }).getByRole('button').click();
  await page.getByRole('button', { name: 'Read reports', exact: true }).click();
  const first =
    'GST/HST: the first return to file here is for January 1, 2026 to March 31, 2026, and it counts only what is entered here from March 1, 2026.';
  await expect(page.getByText(first)).toBeVisible();
  await expect(
    page.getByText('The $2,000.00 of GST/HST in the trial balance goes into 2120 GST/HST Payable'),
  ).toBeVisible();
  await page.getByRole('button', { name: 'Import', exact: true }).click();
  await expect(page.getByText(first)).toBeVisible();

  await app.call('post_journal_entry', {
    entry: {
      date: '2026-03-10',
      memo: 'Cakes',
      lines: [
        { accountId: await app.account('1010'), description: '', debitCents: 114000, creditCents: 0 },
        { accountId: await app.account('4000'), description: '', debitCents: 0, creditCents: 100000 },
        { accountId: await app.account('2100'), description: '', debitCents: 0, creditCents: 14000 },
      ],
    },
  });
  await page.goto('/gst-hst');
  await expect(page.getByText('Your books here begin on March 1, 2026, after those kept in QuickBooks.')).toBeVisible();
  await page.getByRole('row', { name: /March 31, 2026 April 30, 2026 \$140.00 Overdue/ }).click();
  await expect(page.getByText("add QuickBooks' sales and tax for January 1, 2026 to February 28, 2026")).toBeVisible();
  for (const line of ['101 Sales and other revenue $1,000.00', '103 GST/HST collected or collectible $140.00'])
    await expect(page.getByRole('row', { name: line })).toBeVisible();
  await page.getByRole('button', { name: 'Mark as filed' }).click();
  await page.getByRole('button', { name: 'Record payment' }).click();
  await expect(page.getByText('Paid in full.')).toBeVisible();

  await page.getByRole('main').getByRole('link', { name: 'GST/HST Returns' }).click();
  await expect(page.getByText('QuickBooks left $2,000.00 owed to the CRA')).toBeVisible();
  await page.getByRole('button', { name: 'Record a payment of it' }).click();
  await expect(page.getByLabel('Amount')).toHaveValue('2000.00');
  await page.getByRole('button', { name: 'Record payment' }).click();
  await expect(page.getByText('nothing of it is left.')).toBeVisible();
  await expect(page.getByRole('row', { name: /Payment of the balance brought in/ })).toBeVisible();
  const { 2100: collected, 2110: credits, 2120: payable } = await app.balances();
  expect([collected, credits, payable]).toEqual([undefined, undefined, undefined]);
});

test('the quarters of a Wave history are recorded as filed in Wave, and nothing is overdue', async ({ app, page }) => {
  await app.call('set_gst_hst_frequency', { frequency: 'quarterly' });
  const history = path.join(app.home, 'accounting.csv');
  writeFileSync(
    history,
    [
      'Transaction ID,Transaction Date,Account Name,Account Group,Account Type,Debit Amount,Credit Amount',
      '1,2026-01-15,Bank,Asset,Cash and Bank,1150,',
      '1,2026-01-15,Sales,Income,Income,,1000',
      '1,2026-01-15,HST,Liability,Sales Tax on Sales,,150',
      '2,2026-03-20,HST,Liability,Sales Tax on Sales,100,',
      '2,2026-03-20,Bank,Asset,Cash and Bank,,100',
    ].join('\n'),
  );
  const { plan } = await app.call('wave_preview', { path: history });
  await app.call('wave_import', { plan });
  await page.goto('/gst-hst');
  await expect(page.getByRole('row', { name: /March 31, 2026 April 30, 2026 \$150.00 Kept in Wave/ })).toBeVisible();
  await expect(page.getByText('Overdue')).toHaveCount(0);
  await page.getByRole('row', { name: /Kept in Wave/ }).click();
  await page.getByRole('button', { name: 'Record as filed in Wave' }).click();
  await expect(page.getByText('Nothing else is paid for it here.')).toBeVisible();
  await expect(page.getByRole('button', { name: 'Record payment' })).toHaveCount(0);

  await page.getByRole('main').getByRole('link', { name: 'GST/HST Returns' }).click();
  await expect(page.getByRole('row', { name: /\$150.00 Filed in Wave/ })).toBeVisible();
  await expect(page.getByText('Wave left $50.00 owed to the CRA')).toBeVisible();
  expect(await app.balances()).toEqual({ 1020: 105000, 2120: -5000, 4000: -100000 });
});

/** Two quarters kept in Wave: the first's 135.00 remitted there, the second's 280.00 left owing. */
async function moveFromWave(app: App, year: number) {
  const history = path.join(app.home, 'accounting.csv');
  writeFileSync(
    history,
    [
      'Transaction ID,Transaction Date,Account Name,Account Group,Account Type,Debit Amount,Credit Amount',
      `1,${year}-01-15,Bank,Asset,Cash and Bank,1150,`,
      `1,${year}-01-15,Sales,Income,Income,,1000`,
      `1,${year}-01-15,HST,Liability,Sales Tax on Sales,,150`,
      `2,${year}-02-01,Office Supplies,Expense,Operating Expense,100,`,
      `2,${year}-02-01,HST,Liability,Sales Tax on Sales,15,`,
      `2,${year}-02-01,Bank,Asset,Cash and Bank,,115`,
      `3,${year}-04-10,Bank,Asset,Cash and Bank,2280,`,
      `3,${year}-04-10,Sales,Income,Income,,2000`,
      `3,${year}-04-10,HST,Liability,Sales Tax on Sales,,280`,
      `4,${year}-04-28,HST,Liability,Sales Tax on Sales,135,`,
      `4,${year}-04-28,Bank,Asset,Cash and Bank,,135`,
      `5,${year}-06-26,Office Supplies,Expense,Operating Expense,10,`,
      `5,${year}-06-26,Bank,Asset,Cash and Bank,,10`,
    ].join('\n'),
  );
  const { plan } = await app.call('wave_preview', { path: history });
  await app.call('wave_import', { plan });
}

test('a bill entered in a quarter filed in Wave is adjusted and settled here, as the screens say', async ({
  app,
  page,
}) => {
  await app.call('set_gst_hst_frequency', { frequency: 'quarterly' });
  await moveFromWave(app, 2025);
  await page.goto('/gst-hst');
  await page.getByRole('button', { name: 'Previous fiscal year' }).click();
  await expect(
    page.getByText('The first return to file here is for July 1, 2025 to September 30, 2025.'),
  ).toBeVisible();
  await page.getByRole('row', { name: /March 31, 2025 .* Kept in Wave/ }).click();
  await page.getByRole('button', { name: 'Record as filed in Wave' }).click();
  await expect(page.getByText('Nothing else is paid for it here.')).toBeVisible();
  await page.goto('/gst-hst/return?from=2025-04-01&to=2025-06-30');
  await expect(
    page.getByText("Wave's books run to June 26, 2025, and nothing is entered here for this period's later days"),
  ).toBeVisible();
  await page.getByRole('button', { name: 'Record as filed in Wave' }).click();
  await expect(page.getByText('Nothing else is paid for it here.')).toBeVisible();

  await app.transfer('2025-05-10', '2110', '1010', 7000);
  await page.reload();
  await expect(page.getByText('ask the CRA to adjust the return filed in Wave')).toBeVisible();
  await page.getByRole('button', { name: 'Record the adjustment' }).click();
  await expect(page.getByText('What the adjustment recorded here changed is settled here, below.')).toBeVisible();
  await expect(page.getByLabel('Amount')).toHaveValue('70.00');
  await page.getByRole('button', { name: 'Record refund' }).click();
  await expect(page.getByText('Nothing else is paid for it here.')).toBeVisible();

  await page.getByRole('main').getByRole('link', { name: 'GST/HST Returns' }).click();
  await page.getByRole('button', { name: 'Previous fiscal year' }).click();
  await expect(page.getByText('Wave left $280.00 owed to the CRA')).toBeVisible();
  await page.getByRole('button', { name: 'Record a payment of it' }).click();
  await page.getByRole('button', { name: 'Record payment' }).click();
  await expect(page.getByText('nothing of it is left.')).toBeVisible();
  const { 2100: collected, 2110: credits, 2120: payable } = await app.balances();
  expect([collected, credits, payable]).toEqual([undefined, undefined, undefined]);
});

test("what an annual filer remitted in Wave counts on the first return here, and isn't due back", async ({
  app,
  page,
}) => {
  await moveFromWave(app, 2025);
  await app.transfer('2025-08-10', '1010', '2100', 14000);
  await page.goto('/gst-hst');
  await page.getByRole('button', { name: 'Previous fiscal year' }).click();
  await expect(
    page.getByText(
      "Wave's books also hold $135.00 paid to the CRA beyond what the returns recorded as filed there asked. Until each period kept there is recorded as filed, that counts what was paid for them; what is left was paid toward a return filed here, and none of it is due back. The first return here, for January 1, 2025 to December 31, 2025, starts its line 110 with it.",
    ),
  ).toBeVisible();
  await expect(page.getByText('due back from the CRA')).toHaveCount(0);
  await expect(page.getByRole('button', { name: /Record a refund/ })).toHaveCount(0);
  await expect(
    page.getByText('The first return to file here is for January 1, 2025 to December 31, 2025.'),
  ).toBeVisible();
  await page.getByRole('row', { name: /December 31, 2025 .* Overdue/ }).click();
  await expect(page.getByLabel('Instalments (line 110)')).toHaveValue('135.00');
  await expect(page.getByRole('row', { name: '113 Balance: payment due (line 115) $420.00' })).toBeVisible();
  await page.getByRole('button', { name: 'Mark as filed' }).click();
  await expect(page.getByLabel('Amount')).toHaveValue('420.00');
  await page.getByRole('button', { name: 'Record payment' }).click();
  await expect(page.getByText('Paid in full.')).toBeVisible();
  const { 2100: collected, 2110: credits, 2120: payable } = await app.balances();
  expect([collected, credits, payable]).toEqual([undefined, undefined, undefined]);
});

test('a sale entered after its quarter was filed and paid is recorded as an adjustment, and paid', async ({
  app,
  page,
}) => {
  await app.call('set_gst_hst_frequency', { frequency: 'quarterly' });
  await app.transfer('2026-02-10', '1010', '2100', 130000);
  await page.goto('/gst-hst/return?from=2026-01-01&to=2026-03-31');
  await page.getByRole('button', { name: 'Mark as filed' }).click();
  await page.getByRole('button', { name: 'Record payment' }).click();
  await expect(page.getByText('Paid in full.')).toBeVisible();
  await app.transfer('2026-03-20', '1010', '2100', 1400);
  await page.reload();
  await expect(page.getByText('Record the change as an adjustment of this return')).toBeVisible();
  await page.getByRole('button', { name: 'Record the adjustment' }).click();
  await expect(page.getByText('Adjusted June 15, 2026')).toBeVisible();
  await expect(page.getByRole('row', { name: '103 GST/HST collected or collectible $1,314.00' })).toBeVisible();
  await expect(page.getByLabel('Amount')).toHaveValue('14.00');
  await page.getByRole('button', { name: 'Record payment' }).click();
  await expect(page.getByText('Paid in full.')).toBeVisible();
  await expect(page.getByText('have changed since it was filed')).toHaveCount(0);
  expect(await app.balances()).toEqual({});
});

test('a zero-rated sale dated in a filed quarter is a change of its return, which the adjustment records', async ({
  app,
  page,
}) => {
  await app.call('set_gst_hst_frequency', { frequency: 'quarterly' });
  await app.transfer('2026-02-10', '1010', '4000', 100000);
  await app.transfer('2026-02-10', '1010', '2100', 14000);
  await page.goto('/gst-hst/return?from=2026-01-01&to=2026-03-31');
  await page.getByRole('button', { name: 'Mark as filed' }).click();
  await page.getByRole('button', { name: 'Record payment' }).click();
  await expect(page.getByText('Paid in full.')).toBeVisible();
  await app.transfer('2026-03-20', '1010', '4000', 5000000);
  await page.reload();
  await expect(page.getByText('the books now show $51,000.00 of sales and other revenue')).toBeVisible();
  await expect(page.getByText('The tax is the same, so nothing more is owed or due back.')).toBeVisible();
  await expect(page.getByRole('row', { name: '101 Sales and other revenue $1,000.00' })).toBeVisible();
  await page.getByRole('button', { name: 'Record the adjustment' }).click();
  await expect(page.getByText('Adjusted June 15, 2026')).toBeVisible();
  await expect(page.getByRole('row', { name: '101 Sales and other revenue $51,000.00' })).toBeVisible();
  await expect(page.getByText('have changed since it was filed')).toHaveCount(0);
  await expect(page.getByText('Paid in full.')).toBeVisible();
  const { 2100: collected, 2110: credits, 2120: payable } = await app.balances();
  expect([collected, credits, payable]).toEqual([undefined, undefined, undefined]);
});

test("an instalment paid just after the books' first year begins goes toward that year alone", async ({
  app,
  page,
}) => {
  await app.transfer('2026-01-05', '1010', '2100', 300000);
  await page.goto('/gst-hst');
  await page.getByRole('button', { name: 'Record an instalment' }).click();
  await page.getByLabel('Date paid').fill('2026-01-16');
  await expect(page.getByLabel('Toward the fiscal year')).toHaveValue('2026-01-01');
  await page.getByLabel('Amount').fill('750');
  await page.getByRole('button', { name: 'Record instalment' }).click();
  await expect(page.getByRole('row', { name: /January 16, 2026 Instalment .* \$750.00/ })).toBeVisible();
  await page.getByRole('button', { name: 'Previous fiscal year' }).click();
  await expect(page.getByText('None recorded for this year.')).toBeVisible();
  await page.getByRole('button', { name: 'Next fiscal year' }).click();

  await page.goto('/gst-hst/return?from=2026-01-01&to=2026-12-31');
  await expect(
    page.getByRole('row', { name: '110 Instalments and other annual filer payments $750.00' }),
  ).toBeVisible();
  await expect(page.getByRole('row', { name: '113 Balance: payment due (line 115) $2,250.00' })).toBeVisible();
});

test('an instalment paid after its year is filed goes on that return, and no filed year is offered', async ({
  app,
  page,
}) => {
  await app.transfer('2025-03-01', '1010', '2100', 1500000);
  const bank = await app.account('1010');
  for (const date of ['2025-04-30', '2025-07-31', '2025-10-31'])
    await app.call('record_gst_hst_payment', {
      input: {
        date,
        accountId: bank,
        amountCents: 300000,
        returnId: null,
        reference: '',
        broughtIn: false,
        yearStart: null,
      },
    });
  await app.call('file_gst_hst_return', {
    input: {
      periodStart: '2025-01-01',
      periodEnd: '2025-12-31',
      filedDate: '2026-01-10',
      instalmentsCents: 900000,
      elsewhere: false,
    },
    today: '2026-01-10',
  });
  await page.goto('/gst-hst');
  await page.getByRole('button', { name: 'Record an instalment' }).click();
  await page.getByLabel('Date paid').fill('2026-01-25');
  const year = page.getByLabel('Toward the fiscal year');
  await expect(year).toHaveAccessibleDescription(/^The return for the fiscal year 2025-01-01 to 2025-12-31 is filed/);
  await expect(year.getByRole('option')).toHaveText(['January 1, 2026 to December 31, 2026']);
  await expect(year).toHaveValue('2026-01-01');

  await page.getByRole('button', { name: 'Previous fiscal year' }).click();
  await page.getByRole('row', { name: /December 31, 2025 .* Filed/ }).click();
  await expect(page.getByLabel('Amount')).toHaveValue('6000.00');
  await page.getByLabel('Date').fill('2026-01-25');
  await page.getByLabel('Amount').fill('3000');
  await page.getByRole('button', { name: 'Record payment' }).click();
  await expect(page.getByLabel('Amount')).toHaveValue('3000.00');
  await page.getByRole('button', { name: 'Record payment' }).click();
  await expect(page.getByText('Paid in full.')).toBeVisible();
  expect(await app.balances()).toEqual({});
});

test('a refusal of the year an instalment goes toward stands under its field', async ({ app, page }) => {
  await app.transfer('2026-03-01', '1010', '2100', 500000);
  await page.goto('/gst-hst');
  await page.getByRole('button', { name: 'Record an instalment' }).click();
  await page.getByLabel('Date paid').fill('2026-04-30');
  await expect(page.getByLabel('Toward the fiscal year')).toHaveValue('2026-01-01');
  await page.getByLabel('Amount').fill('1000');
  await app.drawn(page);
  // Meanwhile, in another window.
  await app.call('set_gst_hst_frequency', { frequency: 'quarterly' });
  await page.getByRole('button', { name: 'Record instalment' }).click();
  const refused = /^The CRA has you file quarterly for the fiscal year 2026-01-01 to 2026-12-31/;
  await expect(page.getByLabel('Toward the fiscal year')).toHaveAccessibleDescription(refused);
  await expect(page.getByRole('alert').filter({ hasText: refused })).toHaveCount(1);
  expect((await app.balances())[2120]).toBeUndefined();
});

test("a sole proprietor's annual return is due in June, its payment in April", async ({ app, page }) => {
  await app.openCompany({ name: 'Sole Bakery', businessStructure: 'sole_proprietorship' });
  await app.transfer('2025-03-10', '1010', '2100', 50000);
  await page.goto('/gst-hst');
  await page.getByRole('button', { name: 'Previous fiscal year' }).click();
  await expect(
    page.getByRole('row', { name: /December 31, 2025 June 15, 2026 pay by April 30, 2026 \$500.00 Payment due/ }),
  ).toBeVisible();
  await page
    .getByRole('row', { name: /Payment due/ })
    .getByRole('link')
    .click();
  await expect(page.getByText('pay by April 30, 2026 · file by June 15, 2026')).toBeVisible();
});
