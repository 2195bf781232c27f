/** The set-up questions, answered with the real mouse: each click answers the question it was aimed at. */
import { expect } from 'vitest';
import { questions } from '../../ui/src/lib/setup/wording';
import { test, type AppWindow } from './support/window';

const heading = (window: AppWindow) => window.evaluate<string>("return document.querySelector('h1').textContent");

/** Where the foot bar's main button is, once the question on the screen takes a click. */
const footButton = (window: AppWindow) => window.whereIs('.footer button[type=submit]');

/** A company with every answer given, as one whose questions are gone through again from Settings. */
async function answered(window: AppWindow) {
  const modules = ['sales_tax', 'purchases', 'sales', 'inventory', 'invoice_scanning', 'payroll'];
  const { file } = await window.call('create_company', { name: 'Acme Ltd.', fiscalYearStartMonth: 1, modules });
  await window.call('open_company', { file });
  const company = (await window.call('current_company'))!;
  await window.call('update_company_details', {
    details: { ...company, province: 'NS', businessStructure: 'corporation' },
  });
  await window.call('finish_setup');
}

test.for([
  [1280, 800],
  [1000, 640],
])('a double click on the foot bar answers one question, at %i by %i', async ([width, height], { window }) => {
  await answered(window);
  await window.resize(width, height);
  await window.goto('/settings/features');
  await window.mouseClick('button', 'Answer the setup questions');
  await window.mouseClick('button', "Let's start");
  const order = [
    'province',
    'address',
    'structure',
    'year',
    'invoices',
    'gst',
    'gstDetails',
    'bills',
    'inventory',
    'scanning',
    'payroll',
    'payrollDetails',
    'summary',
  ] as const;
  for (const [at, step] of order.entries()) {
    await expect
      .poll(() => heading(window), { message: `after ${order[at - 1] ?? 'welcome'}` })
      .toBe(questions[step][0]);
    const button = await footButton(window);
    // Nothing of the question is under the foot bar: what doesn't fit scrolls above it.
    const { bottom, bar } = await window.evaluate<{ bottom: number; bar: number }>(`return {
      bottom: document.querySelector('main').getBoundingClientRect().bottom,
      bar: document.querySelector('.footer').getBoundingClientRect().top }`);
    expect(bottom, step).toBeLessThanOrEqual(bar);
    expect(bar, step).toBeLessThan(height);
    if (step === 'summary') break;
    // Aimed a little to one side and then the other, so that the next question's click begins a run of its own.
    const aimed = { x: button.x + (at % 2 ? -15 : 15), y: button.y };
    await window.mouse(aimed, 'click', '--repeat', '2', '--delay', '80', '1');
    await expect.poll(() => heading(window)).not.toBe(questions[step][0]);
    await footButton(window);
    expect(await heading(window), `a double click on ${step}'s button`).toBe(questions[order[at + 1]][0]);
    // The click that answered nothing took the focus from no box of the question, and selected no word.
    expect(
      await window.evaluate(`return [document.activeElement.closest('button')?.textContent.trim() ?? null,
        getSelection().toString()]`),
      `the second click on ${step}'s button`,
    ).toEqual([null, '']);
  }
  // Back, too, moves one question at a time, and the summary is still shown before set-up finishes.
  await window.mouse(await window.whereIs('.footer button', 'Back'), 'click', '--repeat', '2', '--delay', '80', '1');
  await expect.poll(() => heading(window)).toBe(questions.payrollDetails[0]);
  await footButton(window);
  expect(await heading(window)).toBe(questions.payrollDetails[0]);
  await window.mouseClick('.footer button', 'Continue');
  await expect.poll(() => heading(window)).toBe(questions.summary[0]);
  await window.mouse(await footButton(window), 'click', '--repeat', '2', '--delay', '80', '1');
  await expect.poll(() => window.evaluate("return !!document.querySelector('nav')")).toBe(true);
});

test("a newcomer's click just after a choice moved on doesn't pass the next question", async ({ window }) => {
  const { file } = await window.call('create_company', { name: 'Acme Ltd.', fiscalYearStartMonth: 1, modules: [] });
  await window.call('open_company', { file });
  await window.goto('/');
  await window.mouseClick('button', "Let's start");
  await window.mouseClick('.footer button', 'Continue');
  await window.waitForText('Choose where your business is.');
  expect(await window.evaluate('return document.activeElement.getAttribute("aria-label")')).toBe(
    'Province or territory',
  );
  await window.press('Down');
  await window.mouseClick('.footer button', 'Continue');
  await window.mouseClick('.footer button', 'Skip for now');
  await expect.poll(() => heading(window)).toBe(questions.structure[0]);

  // A sole proprietorship, then "Continue" out of habit, as quickly as a hand that knows where both are.
  await window.clickEach(await window.whereIs('button', 'Sole proprietorship'), await footButton(window));
  await expect.poll(() => heading(window)).toBe(questions.year[0]);
  await footButton(window);
  expect(await heading(window)).toBe(questions.year[0]);
  await window.mouseClick('.footer button', 'Continue');
  await expect.poll(() => heading(window)).toBe(questions.invoices[0]);
});
