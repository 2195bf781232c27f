import { execFileSync } from 'node:child_process';
import { existsSync, lstatSync, mkdirSync, readdirSync, readFileSync, symlinkSync } from 'node:fs';
import path from 'node:path';
import { setTimeout as pause } from 'node:timers/promises';
import { expect } from 'vitest';
import type { Desktop } from './support/desktop';
import { AppWindow, test } from './support/window';

function standsThere(file: string): boolean {
  return lstatSync(file, { throwIfNoEntry: false }) !== undefined;
}

/** What a user does in GTK's print dialog, by keyboard: Print to File, its file button, a path, Print, Replace. */
async function printToFile(window: AppWindow, desktop: Desktop, file: string): Promise<string> {
  await window.evaluate('return document.fonts.ready.then(() => void setTimeout(print))');
  const dialog = await desktop.focus('^Print$');
  await desktop.run('xdotool', 'key', 'Tab', 'Down', 'Tab', 'Return');
  await desktop.chooseFile('Select a filename', file);
  await desktop.run('xdotool', 'windowactivate', '--sync', dialog, 'key', 'alt+p');
  if (standsThere(file)) {
    // GTK asks whether to replace the file, or a link that leads nowhere, with Replace chosen.
    await pause(1000);
    await desktop.run('xdotool', 'key', 'Return');
  }
  return dialog;
}

function sqlite(file: string, query: string): string {
  return execFileSync('sqlite3', [file, query], { encoding: 'utf8' }).trim();
}

test('a print is refused over the books before anything is printed, and lands elsewhere', async ({ desktop }) => {
  const window = new AppWindow(desktop);
  await window.open(undefined, { printDialog: true });
  await window.openCompany();
  await window.call('create_company', { name: 'Other Co', fiscalYearStartMonth: 1, modules: [] });
  const entry = {
    date: '2026-03-01',
    memo: 'Float',
    lines: [
      { accountId: 1, description: '', debitCents: 500, creditCents: 0 },
      { accountId: 2, description: '', debitCents: 0, creditCents: 500 },
    ],
  };
  await window.call('post_journal_entry', { entry });
  const balance = await window.call('trial_balance', { asOf: '2026-12-31' });

  const companies = path.join(desktop.home, '.local/share/ca.quorin.accounting/companies');
  for (const file of ['acme-ltd.sqlite', 'other-co.sqlite', 'acme-ltd.sqlite-wal']) {
    await window.goto('/reports/trial-balance');
    const dialog = await printToFile(window, desktop, path.join(companies, file));
    // The refusal stands over the dialog, which stays open for another choice.
    await desktop.focus('^Not printed$');
    await desktop.run('xdotool', 'key', 'Return');
    await desktop.run('xdotool', 'windowactivate', '--sync', dialog, 'key', 'Escape');
  }

  const elsewhere = path.join(desktop.home, 'Trial Balance.pdf');
  await window.goto('/reports/trial-balance');
  await printToFile(window, desktop, elsewhere);
  await expect.poll(() => existsSync(elsewhere) && readFileSync(elsewhere, 'latin1').includes('%%EOF')).toBe(true);

  for (const file of ['acme-ltd.sqlite', 'other-co.sqlite']) {
    expect(sqlite(path.join(companies, file), 'PRAGMA integrity_check'), file).toBe('ok');
  }
  // The open company still takes postings, and keeps its trial balance.
  await window.call('post_journal_entry', { entry });
  await window.call('void_journal_entry', { id: 2 });
  expect(await window.call('trial_balance', { asOf: '2026-12-31' })).toEqual(balance);
  await window.call('open_company', { file: 'other-co.sqlite' });
  expect((await window.call('list_accounts')).length).toBeGreaterThan(0);
});

/** Every file below the folder, links included, by its path within it. */
function filesIn(folder: string): string[] {
  return readdirSync(folder, { recursive: true, encoding: 'utf8' }).sort();
}

test('a print to a link whose end is among the books writes nothing there', async ({ desktop }) => {
  const window = new AppWindow(desktop);
  await window.open(undefined, { printDialog: true });
  await window.openCompany();
  await window.call('create_company', { name: 'Other Co', fiscalYearStartMonth: 1, modules: [] });

  const app = path.join(desktop.home, '.local/share/ca.quorin.accounting');
  const documents = path.join(desktop.home, 'Documents');
  mkdirSync(documents, { recursive: true });
  // None of their ends exists yet, and the kernel makes the file that each names.
  const links = {
    'company.pdf': path.join(app, 'companies/printed.sqlite'),
    'settings.pdf': path.join(app, 'printed.json'),
    'relative.pdf': '../.local/share/ca.quorin.accounting/companies/new/printed.pdf',
    'chain.pdf': 'company.pdf',
  };
  for (const [name, target] of Object.entries(links)) {
    symlinkSync(target, path.join(documents, name));
  }
  const before = filesIn(app);

  for (const name of Object.keys(links)) {
    await window.goto('/reports/profit-and-loss');
    const dialog = await printToFile(window, desktop, path.join(documents, name));
    await desktop.focus('^Not printed$');
    await desktop.run('xdotool', 'key', 'Return');
    await desktop.run('xdotool', 'windowactivate', '--sync', dialog, 'key', 'Escape');
  }

  // A print that had gone ahead would still be being written, so one elsewhere is awaited first.
  const elsewhere = path.join(documents, 'Profit and Loss.pdf');
  await window.goto('/reports/profit-and-loss');
  await printToFile(window, desktop, elsewhere);
  await expect.poll(() => existsSync(elsewhere) && readFileSync(elsewhere, 'latin1').includes('%%EOF')).toBe(true);
  expect(filesIn(app)).toEqual(before);
  for (const file of ['acme-ltd.sqlite', 'other-co.sqlite']) {
    expect(sqlite(path.join(app, 'companies', file), 'PRAGMA integrity_check'), file).toBe('ok');
  }
  for (const name of Object.keys(links)) {
    expect(lstatSync(path.join(documents, name)).isSymbolicLink(), name).toBe(true);
  }
});
