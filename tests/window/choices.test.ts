/**
 * A choice ended by the press of a button shows what it changes before anything is posted: by the real mouse, held down
 * and let go, as a user who types into a box and goes straight for the button does.
 */
import { mkdtempSync, readFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { expect } from 'vitest';
import { addVendor, postBill } from '../../ui/tests/support/payables';
import { accountId, cases, says, typeCase, typeInto } from './support/held-choices';
import { AppWindow, test } from './support/window';

test.for(cases)(
  '$name chosen by the press shows what it changes, and the next press posts it',
  async (given, { desktop }) => {
    await given.desktop?.(desktop);
    const window = new AppWindow(desktop);
    await window.open();
    await window.openCompany(given.modules);
    await given.books(window);
    const button = await typeCase(window, given);
    const before = await given.shows(window);
    await window.mouse(button, 'mousedown', '1');
    // The box is left as the button goes down; nothing it chose reaches the rest of the page yet.
    await expect.poll(() => window.evaluate('return document.activeElement.role')).not.toBe('combobox');
    expect(await given.shows(window), 'held').toEqual(before);
    await window.release();
    await expect.poll(() => given.shows(window), { message: 'let go' }).toEqual(given.after);
    expect(before).not.toEqual(given.after);
    expect(await given.posted(window), 'nothing posted').toEqual([]);
    expect(
      await window.evaluate("return document.querySelector('[role=alert]')?.textContent.trim() ?? ''"),
      'no refusal',
    ).toBe('');
    const titled = async () =>
      (await window.desktop.run('xdotool', 'search', '--onlyvisible', '--name', '^Quorin Accounting$')).split('\n');
    if (given.asks) {
      // Nor is the question that posting asks, which would come at once.
      await new Promise((resolve) => setTimeout(resolve, 1000));
      expect(await titled(), 'nothing asked').toHaveLength(1);
    }

    // A press that follows too soon is taken for the second of a double click.
    await window.takeIn();
    await given.then?.(window);
    const [main] = await titled();
    await window.mouseClick('button', given.button);
    if (given.asks) {
      // Yes, to the question that posting asks.
      await expect.poll(async () => (await titled()).length).toBe(2);
      const question = (await titled()).find((id) => id !== main)!;
      await window.desktop.run('xdotool', 'windowactivate', '--sync', question, 'key', 'Return');
    }
    await expect.poll(() => given.posted(window), { message: 'posted as shown' }).toEqual(given.done);
  },
);

test("the General Ledger's account typed and then exported exports that account, once it is shown", async ({
  window,
  desktop,
}) => {
  await window.openCompany(['purchases']);
  await addVendor(window, { name: 'Northern Supply' });
  await postBill(window, 5000);
  await postBill(window, 2500, {}, { accountId: await accountId(window, '6170') });
  await window.goto('/reports/ledger?from=2026-01-01&to=2026-12-31');
  await window.waitForText('5000 · Purchases');
  await typeInto(window, [['Account', '6170']]);

  await window.mouseClick('button', 'Export to Excel');
  await expect.poll(() => says(window, '5000 · Purchases'), { message: 'only 6170 shown' }).toBe(false);
  await window.waitForText('6170 · Office Supplies');
  await expect(desktop.run('xdotool', 'search', '--onlyvisible', '--name', 'Export to Excel')).rejects.toThrow();

  const file = path.join(mkdtempSync(path.join(os.tmpdir(), 'ledger-')), 'ledger.csv');
  await window.takeIn();
  await window.mouseClick('button', 'Export to Excel');
  await desktop.chooseFile('Export to Excel', file);
  await expect.poll(() => readFileSync(file, 'utf8'), { timeout: 10_000 }).toContain('6170');
  expect(readFileSync(file, 'utf8')).not.toContain('5000');
});
