import { expect, test, today } from './support/app';
import { ann, aprilRun } from './support/employees';

test.beforeEach(({ app }) => app.openCompany());

test('an employee is added, paid with overtime, and the run is voided', async ({ app, page }) => {
  await page.goto('/payroll/employees/new');
  await page.getByLabel('First name').fill('Ann');
  await page.getByLabel('Last name').fill('Lee');
  await page.getByLabel('Hourly rate').fill('25.33');
  await page.getByLabel('Usual hours').fill('80');
  await page.keyboard.press('Enter');
  await expect(page.getByRole('row', { name: 'Lee, Ann Every two weeks $25.33/hr' })).toBeVisible();

  await page.getByRole('link', { name: 'Pay Runs' }).click();
  await page.getByRole('button', { name: 'New pay run' }).click();
  await page.getByRole('button', { name: 'Start pay run' }).click();
  await page.getByRole('button', { name: '+ Add overtime' }).click();
  await page.getByLabel('Earnings, line 2').selectOption('Holiday pay');
  await expect(page.getByLabel('Rate, line 2')).toHaveValue('25.33');
  await page.getByLabel('Earnings, line 2').selectOption('Overtime');
  await page.getByLabel('Hours, line 2').fill('7.5');
  await page.getByLabel('Vacation pay, line 2').uncheck();
  await expect(page.getByRole('cell', { name: '$285.00' })).toBeVisible();
  await page.getByRole('button', { name: 'Post pay run' }).click();
  await expect(page.getByRole('row', { name: 'Vacation pay (4%) $81.06' })).toBeVisible();
  await expect(page.getByRole('link', { name: 'Print pay stubs' })).toBeVisible();
  expect((await app.balances())[6000]).toBe(202640 + 28500 + 8106);

  await page.getByRole('button', { name: 'Void pay run' }).click();
  await expect(page.getByText('This pay run was voided.')).toBeVisible();
  expect(await app.balances()).toEqual({});
});

test('a run is posted as the screen shows it, however slow or refused its saves', async ({ app, page }) => {
  await app.call('save_employee', { employee: { ...ann, payType: 'salary', payRateCents: 5_200_000 } });
  const id = await app.call('create_pay_run', { run: aprilRun });
  await page.goto(`/payroll/runs/${id}`);
  await page.getByLabel('Extra tax').fill('lots');
  await page.getByLabel('Amount, line 1').fill('2100');
  await page.getByRole('button', { name: 'Post pay run' }).click();
  await expect(page.getByText('$2,100.00').first()).toBeVisible();
  await expect(page.getByRole('alert')).toContainText('Ann Lee: enter the extra tax as an amount');

  const release = app.holdReply('set_pay_stub_extra_tax');
  await page.getByLabel('Extra tax').fill('50');
  await page.getByLabel('Amount, line 1').fill('2200');
  await page.getByRole('button', { name: 'Post pay run' }).click();
  release();
  await expect(page.getByRole('link', { name: 'Print pay stubs' })).toBeVisible();
  expect((await app.call('get_pay_run', { id })).stubs).toMatchObject([
    { current: { extraTaxCents: 5000 }, lines: [{ kind: 'salary', hours: 5000, amountCents: 220000 }] },
  ]);
});

test('a draft run asks before leaving only while an employee is chosen to add and not added', async ({ app, page }) => {
  for (const lastName of ['Abel', 'Baker']) await app.call('save_employee', { employee: { ...ann, lastName } });
  const id = await app.call('create_pay_run', { run: aprilRun });
  await app.call('save_employee', { employee: { ...ann, lastName: 'Doucet' } });
  await page.goto(`/payroll/runs/${id}`);
  const adding = page.getByLabel('Employee to add');

  // Chosen, taken back, and an employee removed: the removal is saved, and there is nothing else to ask about.
  await adding.selectOption('Ann Doucet');
  await adding.selectOption('Add an employee…');
  await page.getByRole('button', { name: 'Remove' }).first().click();
  await expect(page.getByRole('heading', { name: 'Ann Abel' })).toBeHidden();
  await expect(adding.getByRole('option')).toHaveText(['Add an employee…', 'Ann Abel', 'Ann Doucet']);
  await page.getByRole('link', { name: 'Employees', exact: true }).click();
  await expect(page).toHaveURL(/\/payroll\/employees$/);
  expect(app.questions).toEqual([]);

  // A choice left unadded is still asked about.
  await page.goBack();
  await adding.selectOption('Ann Doucet');
  app.confirms = false;
  await page.getByRole('link', { name: 'Employees', exact: true }).click();
  await expect
    .poll(() => app.questions)
    .toEqual(['Discard your changes? What you typed on this page hasn’t been saved.']);
  await expect(page).toHaveURL(/\/payroll\/runs\/\d+$/);
  expect((await app.call('get_pay_run', { id })).stubs.map(({ employeeName }) => employeeName)).toEqual(['Ann Baker']);
});

test('pay is held on every run, then given back by itself and with wages', async ({ app, page }) => {
  await app.call('save_employee', { employee: ann });
  await page.goto(`/payroll/runs/${await app.call('create_pay_run', { run: aprilRun })}`);
  await page.getByRole('button', { name: '+ Hold back pay' }).click();
  await expect(page.getByLabel('Hold back')).toBeFocused();
  await page.keyboard.type('200');
  await page.getByLabel('For', { exact: true }).fill('car');
  await page.getByLabel('Give back by').fill('2026-06-15');
  await page.getByRole('button', { name: 'Hold $200.00 every pay' }).click();
  await page.getByRole('button', { name: 'Post pay run' }).click();
  await expect(page.getByText('Held back $200.00 for car, to give back by June 15, 2026.')).toBeVisible();

  await page.getByRole('link', { name: 'Held Pay' }).click();
  await expect(page.getByText('for car · give back by June 15, 2026 (due)')).toBeVisible();
  await page.getByLabel('Amount').fill('12.5');
  await page.getByRole('button', { name: 'Give back now' }).click();
  await expect(page.getByLabel('Amount')).toHaveValue('187.50');
  await page.getByText('History (2)').click();
  await page.getByRole('button', { name: 'Void' }).click();
  await expect(page.getByText('Total held for employees: $200.00')).toBeVisible();

  await page.goto(`/payroll/runs/${await app.call('create_pay_run', { run: { ...aprilRun, payDate: today } })}`);
  await expect(page.getByLabel('Hold back')).toHaveValue('200.00');
  await page.getByLabel('Hold back').fill('');
  await page.getByRole('button', { name: 'Give back all $200.00' }).click();
  await expect(page.getByText('Held before this pay: $200.00 · after: $0.00')).toBeVisible();
  await expect(page.getByText('$1,056.77').first()).toBeVisible();
});

test('openings are saved into the year that they are shown under', async ({ app, page }) => {
  await app.call('save_employee', { employee: ann });
  await page.goto('/payroll/opening');
  await page.getByLabel('Gross pay').fill('9000');
  await page.keyboard.press('Enter');
  await expect(page.getByRole('alert')).toHaveText('Enter the last pay date these amounts cover.');
  await page.getByLabel('Paid through').fill('2026-03-31');
  await page.keyboard.press('Enter');
  await expect(page.getByText('Saved.')).toBeVisible();

  const release = app.holdReply('payroll_openings');
  await page.getByRole('button', { name: 'Next year' }).click();
  await expect(page.getByRole('button', { name: 'Save' })).toBeHidden();
  release();
  await expect(page.getByLabel('Gross pay')).toHaveValue('');
  await page.getByRole('button', { name: 'Previous year' }).click();
  await expect(page.getByLabel('Gross pay')).toHaveValue('9000.00');
});

test('vacation pay owed at the switch is put in the books, and entered earnings are kept', async ({ app, page }) => {
  await app.call('save_employee', { employee: ann });
  await page.goto('/payroll/opening');
  await page.getByLabel('Paid through').fill('2026-03-31');
  await page.getByLabel('Gross pay').fill('9000');
  await page.getByLabel('Pensionable (CPP)').fill('0');
  await page.getByLabel('Vacation pay owed').fill('300');
  await page.keyboard.press('Enter');
  await expect(page.getByText('Saved.')).toBeVisible();
  await expect(page.getByText('(2230) held $0.00 before your first pay run here')).toBeVisible();
  await page.getByRole('button', { name: 'Record $300.00' }).click();
  await expect(page.getByRole('button', { name: 'Record $300.00' })).toBeHidden();
  expect(await app.balances()).toEqual({ 2230: -30000, 3900: 30000 });

  await page.reload();
  await expect(page.getByLabel('Pensionable (CPP)')).toHaveValue('0.00');
  await expect(page.getByLabel('Insurable (EI)')).toHaveValue('');
  await expect(page.getByText('(2230) held')).toBeHidden();
});

test('a month with nothing to remit is never shown as due', async ({ app, page }) => {
  await app.call('save_employee', { employee: { ...ann, defaultHours: 1000, cppExempt: true, eiExempt: true } });
  await app.call('post_pay_run', { id: await app.call('create_pay_run', { run: aprilRun }) });
  await page.goto('/payroll/remittances');
  const april = page.getByRole('row', { name: 'April 2026' });
  await expect(april).toContainText('Nothing to remit');
  await expect(april).not.toContainText(/Due|Overdue/);
  await expect(page.getByRole('button', { name: 'Record payment' })).toHaveCount(0);
});

test('an employee who has left is remitted for, and gets an ROE and a T4', async ({ app, page }) => {
  await app.call('save_employee', { employee: { ...ann, terminationDate: '2026-04-17' } });
  await app.call('post_pay_run', { id: await app.call('create_pay_run', { run: aprilRun }) });
  await page.goto('/payroll/remittances');
  await expect(page.getByRole('row', { name: '$217.54 Overdue since May 16, 2026' })).toBeVisible();
  await page.getByRole('button', { name: 'Record payment' }).click();
  await expect(page.getByText('Paid June 15, 2026')).toBeVisible();

  await page.getByRole('link', { name: 'Employees' }).click();
  await page.getByLabel('Show former employees (1)').check();
  await page.getByRole('link', { name: 'Lee, Ann' }).click();
  await page.getByRole('link', { name: 'Prepare ROE' }).click();
  await page.getByLabel('Returning on').check();
  await page.getByLabel('Recall date').fill('2026-09-01');
  await page.getByRole('button', { name: 'Save' }).click();
  await expect(page.getByText('Due April 24, 2026')).toBeVisible();
  await page.getByRole('button', { name: 'Edit details' }).click();
  await expect(page.getByLabel('Recall date')).toHaveValue('2026-09-01');
  await page.getByLabel('ROE serial number').fill('W12345678');
  await page.keyboard.press('Enter');
  await expect(page.getByText('Submitted', { exact: true })).toBeVisible();

  await page.getByRole('link', { name: 'T4 Year-End' }).click();
  await expect(page.getByText('Difference $0.00')).toBeVisible();
});

test('line 82 is what was remitted here and the deductions of the pay from before, as the T4 page says', async ({
  app,
  page,
}) => {
  const employeeId = await app.call('save_employee', { employee: ann });
  const opening = {
    ...{ employeeId, year: 2026, throughDate: '2026-03-31', grossCents: 300000, federalTaxCents: 30000 },
    ...{ cppCents: 0, cpp2Cents: 0, eiCents: 0, provincialTaxCents: 0, pensionableCents: null, insurableCents: null },
  };
  await app.call('save_payroll_opening', { opening, vacationOwedCents: 0 });
  await app.call('post_pay_run', { id: await app.call('create_pay_run', { run: aprilRun }) });
  await page.goto('/payroll/remittances');
  await page.getByRole('button', { name: 'Record payment' }).click();
  await expect(page.getByText('Paid June 15, 2026')).toBeVisible();

  await page.getByRole('link', { name: 'T4 Year-End' }).click();
  await expect(page.getByText('Minus: remittances $517.54')).toBeVisible();
  await expect(
    page.getByText(
      'Remittances (line 82) are the payments recorded on the Remittances page, plus the ' +
        'deductions on any pay from before you ran payroll here',
    ),
  ).toBeVisible();
});

test('vacation pay still owed when the final run was posted is paid on the next, and the ROE counts it', async ({
  app,
  page,
}) => {
  const employee = { ...ann, vacationPayMode: 'accrue', vacationRateBp: 840, defaultHours: 8400 };
  const employeeId = await app.call('save_employee', { employee: { ...employee, terminationDate: '2026-05-15' } });
  for (let end = new Date('2026-01-09'); end <= new Date('2026-05-15'); end.setDate(end.getDate() + 14)) {
    const payDate = end.toISOString().slice(0, 10);
    const periodStart = new Date(end.getTime() - 13 * 86_400_000).toISOString().slice(0, 10);
    const run = { payFrequency: 'biweekly', periodStart, periodEnd: payDate, payDate };
    await app.call('post_pay_run', { id: await app.call('create_pay_run', { run }) });
  }
  const roe = await app.call('save_roe', { roe: await app.call('roe_defaults', { employeeId }) });
  await page.goto(`/payroll/roes/${roe}`);
  await expect(
    page.getByText(
      '$1,411.20 of accrued vacation pay is still owed. Provincial employment standards require it to be paid when ' +
        'employment ends: add a vacation pay payout of $1,411.20 for this employee to a pay run and post it, and ' +
        'this ROE counts it in block 17A and in the final pay period.',
    ),
  ).toBeVisible();

  // Followed as written, on the next run.
  await page.goto('/payroll');
  await page.getByRole('button', { name: 'New pay run' }).click();
  await page.getByRole('button', { name: 'Start pay run' }).click();
  await page.getByLabel('Employee to add').selectOption('Ann Lee, left May 15, 2026');
  await page.getByRole('button', { name: 'Add', exact: true }).click();
  await page.getByLabel('Earnings, line 1').selectOption('Vacation pay payout');
  await page.getByLabel('Amount, line 1').fill('1411.20');
  await page.getByRole('button', { name: 'Post pay run' }).click();
  await expect(page.getByRole('link', { name: 'Print pay stubs' })).toBeVisible();

  await page.goto(`/payroll/roes/${roe}`);
  await expect(page.getByText('Vacation pay paid because employment ended $1,411.20')).toBeVisible();
  await expect(page.getByText('Total insurable earnings (last 10 pay periods) $18,211.20')).toBeVisible();
  await expect(page.getByTitle('Ends 2026-05-15')).toContainText('3091.20');
  await expect(page.getByText('accrued vacation pay is still owed')).toHaveCount(0);
});

test('pay changed after an ROE was submitted asks for an amendment, and a move gets a slip for each province', async ({
  app,
  page,
}) => {
  const id = await app.call('save_employee', { employee: { ...ann, terminationDate: '2026-04-17' } });
  await app.call('post_pay_run', { id: await app.call('create_pay_run', { run: aprilRun }) });
  const roe = await app.call('roe_defaults', { employeeId: id });
  const roeId = await app.call('save_roe', { roe: { ...roe, serialNumber: 'W12345678' } });
  await app.call('save_employee', { employee: { ...ann, id, province: 'NB', terminationDate: '2026-04-17' } });
  const late = await app.call('create_pay_run', { run: { ...aprilRun, payDate: '2026-05-08' } });
  await app.call('post_pay_run', { id: late });

  await page.goto(`/payroll/roes/${roeId}`);
  await expect(page.getByText('Amendment needed')).toBeVisible();
  await expect(page.getByText('$2,000.00 (submitted: $1,000.00)')).toBeVisible();
  await expect(page.getByText(/so blocks 15A, 15B and 15C have changed/)).toBeVisible();
  await page.getByRole('link', { name: 'Ann Lee' }).click();
  await expect(page.getByText('Amendment needed · W12345678')).toBeVisible();

  await page.getByRole('link', { name: 'T4 Year-End' }).click();
  await expect(page.getByRole('link', { name: 'Lee, Ann' })).toHaveCount(2);
  await expect(page.getByText('NS', { exact: true })).toBeVisible();
  await expect(page.getByText('NB', { exact: true })).toBeVisible();
});
