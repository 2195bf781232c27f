import { mkdirSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { expect } from 'vitest';
import { test } from './support/window';

test('an entry typed into a new company is still there after a restart', async ({ window }) => {
  await window.fill('Business name', 'Harbour Books');
  await window.click('Set up company');
  await window.click("I'll set things up myself");
  await window.click('General Journal');
  await window.waitForText('No entries in this period.');
  await window.click('New entry');
  await window.fill('Date', '2026/3/5');
  await window.fill('Memo', 'Café rent');
  await window.choose('Account, line 1', '6100');
  await window.fill('Debit, line 1', '1200.5');
  await window.choose('Account, line 2', '1010');
  await window.fill('Credit, line 2', '1200.5');
  await window.click('Post entry');
  await window.waitForText('From');

  await window.close();
  await window.open();
  await window.click('Harbour Books');
  await window.click('General Journal');
  await window.fill('From', '2026-01-01');
  await window.fill('To', '2026-12-31');
  await window.waitForText('March 5, 2026\tCafé rent');
  expect((await window.call('trial_balance', { asOf: '2026-12-31' })).totalDebitCents).toBe(120050);
});

test('a long list prints whole on Letter paper, without the frame', async ({ window, desktop }) => {
  await window.openCompany();
  const lines = [
    { accountId: 1, description: '', debitCents: 100, creditCents: 0 },
    { accountId: 2, description: '', debitCents: 0, creditCents: 100 },
  ];
  for (let n = 1; n <= 200; n++) {
    await window.call('post_journal_entry', { entry: { date: '2026-03-05', memo: `Receipt ${n}.`, lines } });
  }
  await window.goto('/journal');
  await window.fill('From', '2026-01-01');
  await window.fill('To', '2026-12-31');
  await window.waitForText('Receipt 1.');

  const { file, pages } = await window.print();
  expect(path.basename(file), 'a page that is no document is named after the company').toBe('Acme Ltd.pdf');
  expect(pages.join().match(/Receipt \d+\./g)).toHaveLength(200);
  expect(pages.join()).not.toMatch(/Switch company|Void/);
  expect(await desktop.run('pdfinfo', file)).toContain('(letter)');

  await window.goto('/reports/ledger?from=2026-01-01&to=2026-12-31');
  await window.waitForText('Receipt 1.');
  const ledger = await window.print();
  expect(ledger.pages.join().match(/Receipt \d+\./g)).toHaveLength(400);
  expect(path.basename(ledger.file)).toBe('General Ledger January 1, 2026 to December 31, 2026.pdf');

  await window.evaluate("document.title = '../.hidden/../../x\\n · Acme Ltd.'");
  expect(path.basename((await window.print()).file), 'what the title holds stays in the folder').toBe(
    '-.hidden-..-..-x.pdf',
  );
});

test('backups restored one after another through the buttons open each time', async ({ window, desktop }) => {
  // Each round restores a company of its own, so that the one opened shows which backup it came from.
  const backups = [];
  for (let n = 1; n <= 4; n++) {
    const { file } = await window.call('create_company', {
      name: `Harbour ${n}`,
      fiscalYearStartMonth: 1,
      modules: [],
    });
    await window.call('open_company', { file });
    await window.call('finish_setup');
    const made = await window.call('back_up_company');
    backups.push(path.join(made.folder, made.fileName));
  }
  for (const backup of backups) {
    await window.call('close_company');
    await window.goto('/');
    await window.click('Restore from a backup');
    await desktop.chooseFile('^Choose a backup to restore$', backup);
    await window.click('Restore and open');
    await window.waitForText('Switch company');
    // A fresh page for the next round, loaded whole before anything is asked of it: a request sent while the old one
    // unloads is never answered.
    await window.goto('/');
  }
  expect((await window.call('current_company'))?.name).toBe('Harbour 4');
});

test('Enter on the question of leaving unsaved typing keeps it', async ({ window, desktop }) => {
  await window.openCompany();
  await window.goto('/journal/new');
  await window.fill('Memo', 'Half typed');
  const titled = async () =>
    (await desktop.run('xdotool', 'search', '--onlyvisible', '--name', '^Quorin Accounting$')).split('\n');
  const [main] = await titled();
  const leaving = window.click('Chart of Accounts');
  // The question has the window's title too.
  await expect.poll(async () => (await titled()).length).toBe(2);
  const question = (await titled()).find((id) => id !== main)!;
  await desktop.run('xdotool', 'windowactivate', '--sync', question, 'key', 'Return');
  await expect.poll(titled).toEqual([main]);
  await leaving;
  await window.waitForText('Post entry');
  expect(await window.evaluate('return location.pathname')).toBe('/journal/new');
  const memo =
    'return [...document.querySelectorAll("label")].find((label) => label.textContent === "Memo").control.value';
  expect(await window.evaluate(memo)).toBe('Half typed');
});

test('the backup folder chooser takes no folder among the books', async ({ window, desktop }) => {
  await window.openCompany();
  await window.goto('/settings/backups');
  const app = path.join(desktop.home, '.local/share/ca.quorin.accounting');
  await window.click('Change…');
  await desktop.chooseFile('^Choose where to keep backups$', path.join(app, 'companies'));
  await window.waitForText(`Quorin Accounting keeps its own books in ${app}, so backups can't be kept there.`);
  expect((await window.call('get_backup_status')).defaultFolder).toBe(true);

  const usb = path.join(desktop.home, 'USB');
  mkdirSync(usb);
  await window.click('Change…');
  await desktop.chooseFile('^Choose where to keep backups$', usb);
  await window.waitForText('Backups will go to the new folder on this computer.');
  await window.click('Back up now');
  await window.waitForText(`Backed up to ${usb} as`);
  expect(readdirSync(path.join(app, 'companies')).filter((name) => name.endsWith('.quorinbackup'))).toEqual([]);
});
