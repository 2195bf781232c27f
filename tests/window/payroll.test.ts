import path from 'node:path';
import { expect } from 'vitest';
import { ann, aprilRun } from '../../ui/tests/support/employees';
import { test } from './support/window';

test('pay stubs, an ROE and the T4s each break their pages where they should', async ({ window }) => {
  await window.openCompany(['payroll']);
  const names = ['Abel', 'Baker', 'Cormier', 'Doucet', 'Evans'];
  for (const lastName of names) await window.call('save_employee', { employee: { ...ann, lastName } });
  const id = await window.call('create_pay_run', { run: aprilRun });
  await window.call('post_pay_run', { id });

  async function printedPages(lastText: string) {
    await window.waitForText(lastText);
    return (await window.print()).pages.filter((page) => page.trim());
  }

  await window.goto(`/payroll/runs/${id}/stubs`);
  expect(await printedPages('Ann Evans')).toEqual(
    names.map((name) => expect.stringMatching(RegExp(`Statement of Earnings.*Ann ${name}.*Net pay \\$856\\.77`, 's'))),
  );
  // Named after the run, so that the next run's stubs don't replace them.
  expect(path.basename((await window.print()).file)).toBe(`Pay stubs ${aprilRun.payDate}.pdf`);

  const roe = { ...(await window.call('roe_defaults', { employeeId: 1 })), firstDayWorked: '2024-01-08' };
  await window.goto(`/payroll/roes/${await window.call('save_roe', { roe })}`);
  expect(await printedPages('P.P. 27')).toEqual([expect.stringMatching(/^\s*Employer and employee.*P\.P\. 27/s)]);

  // The screen offers the years up to the present one.
  await window.goto('/payroll');
  await window.evaluate(
    'Date = class extends Date { constructor(...at) { super(...(at.length ? at : [2026, 5, 15])) } }',
  );
  await window.click('T4 Year-End');
  const [summary, ...slips] = await printedPages('Evans, Ann');
  expect(summary).toMatch(/^\s*T4 Summary 2026/);
  expect(summary).not.toContain('Abel');
  for (const page of slips) expect(page.match(/, Ann/g)?.length).toBe(page.match(/Box 45 code/g)?.length);
  expect(slips.join().match(/Box 45 code/g)).toHaveLength(names.length);
});
