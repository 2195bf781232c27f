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

test('a draft run leaves without a question once a choice to add is taken back, by the menu or the arrows', async ({
  window,
  desktop,
}) => {
  await window.openCompany(['payroll']);
  for (const lastName of ['Abel', 'Baker', 'Cormier']) {
    await window.call('save_employee', { employee: { ...ann, lastName } });
  }
  const id = await window.call('create_pay_run', { run: aprilRun });
  await window.call('save_employee', { employee: { ...ann, lastName: 'Doucet' } });
  const adding = 'select[aria-label="Employee to add"]';

  /** Brings the element into the window, as a user scrolls to it, then clicks it with the real mouse. */
  async function clickInView(selector: string, text?: string) {
    await window.evaluate(
      `[...document.querySelectorAll(arguments[0])].find((element) => arguments[1] === null
         || element.textContent.trim().startsWith(arguments[1])).scrollIntoView({ block: 'center' })`,
      selector,
      text ?? null,
    );
    await window.mouseClick(selector, text);
  }
  const shownWindows = async () =>
    (await desktop.run('xdotool', 'search', '--onlyvisible', '--name', '')).split('\n').length;
  const chosen = () => window.evaluate<string>(`return document.querySelector('${adding}').selectedOptions[0].text`);

  const routes = {
    // GTK's own menu, opened by a click and answered by its keys once it is shown.
    menu: async () => {
      for (const key of ['Down', 'Up']) {
        const before = await chosen();
        const windows = await shownWindows();
        // xdotool waits for the pointer to move, so it starts from elsewhere.
        await window.mouse({ x: 8, y: 8 });
        await clickInView(adding);
        await expect.poll(shownWindows).toBeGreaterThan(windows);
        await desktop.run('xdotool', 'key', key, 'Return');
        await expect.poll(chosen).not.toBe(before);
      }
    },
    // The arrows change a closed select's choice in this engine, as a keyboard user who tabs onto it finds.
    arrows: async () => {
      await window.evaluate(`[...document.querySelectorAll('[aria-label="Extra tax"]')].at(-1).dataset.last = ''`);
      await clickInView('[aria-label="Extra tax"][data-last]');
      await window.press('Tab');
      await expect.poll(() => window.evaluate('return document.activeElement.ariaLabel')).toBe('Employee to add');
      await window.press('Down');
      await expect.poll(chosen).not.toBe('Add an employee…');
      await window.press('Up');
    },
  };
  for (const [route, takeBack] of Object.entries(routes)) {
    await window.goto(`/payroll/runs/${id}`);
    await window.waitForText('Changes are saved');
    const stubs = (await window.call('get_pay_run', { id })).stubs.length;
    await takeBack();
    expect(await chosen(), route).toBe('Add an employee…');
    await clickInView('button', 'Remove');
    await expect
      .poll(async () => (await window.call('get_pay_run', { id })).stubs.length, { message: route })
      .toBe(stubs - 1);
    await window.mouseClick('nav a', 'Employees');
    await expect.poll(() => window.evaluate('return location.pathname'), { message: route }).toBe('/payroll/employees');
  }
});
