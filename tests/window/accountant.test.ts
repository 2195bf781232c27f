import path from 'node:path';
import { expect } from 'vitest';
import { test, type AppWindow } from './support/window';

/** A transfer between two accounts of the open company, by their numbers. */
async function transfer(window: AppWindow, debited: string, credited: string, cents: number) {
  const accounts = await window.call('list_accounts');
  const id = (number: string) => accounts.find((account) => account.number === number)!.id;
  const lines = [
    { accountId: id(debited), description: '', debitCents: cents, creditCents: 0 },
    { accountId: id(credited), description: '', debitCents: 0, creditCents: cents },
  ];
  await window.call('post_journal_entry', { entry: { date: '2026-12-31', memo: '', lines } });
}

test("the preview names the client's account that the accountant's goes into, and the GIFI code that comes", async ({
  window,
  desktop,
}) => {
  const expense = (number: string, name: string, gifiCode: string | null = null) => ({
    account: { number, name, type: 'expense', gifiCode },
  });
  const { file } = await window.call('create_company', { name: 'Acme Ltd.', fiscalYearStartMonth: 1, modules: [] });
  await window.call('open_company', { file });
  await window.call('finish_setup');
  const books = path.join(desktop.home, 'books.zip');
  await window.call('make_accountant_package', { path: books });

  // The accountant's side, in a copy on the same computer.
  const { digest } = await window.call('inspect_accountant_package', { path: books });
  const copy = await window.call('open_accountant_package', { path: books, digest });
  await window.call('open_company', { file: copy.file });
  await window.call('set_accountant_profile', { profile: { name: 'Pat Lee', firm: null } });
  await window.call('create_account', expense('6550', 'Depreciation'));
  await window.call('create_account', expense('6555', 'Bad debts', '8590'));
  await transfer(window, '6550', '1010', 120000);
  await transfer(window, '6555', '1100', 40000);
  const changes = path.join(desktop.home, 'back.quorinchanges');
  await window.call('export_accountant_changes', { path: changes });

  await window.call('open_company', { file });
  await window.call('create_account', expense('6550', 'Software'));
  await window.call('create_account', expense('6555', 'Bad debts'));
  await window.goto('/accountant');
  await window.click('Choose the changes file');
  await desktop.chooseFile('^Choose the file your accountant sent you$', changes);
  await window.waitForText('Goes into your 6550 Software, and so do the entries on it.');
  await window.waitForText("It takes your accountant's GIFI code 8590, as it has none.");
  // The rest at the smallest size the window is made for.
  await window.resize(1000, 640);
  expect(await window.shown('Bring it in as account')).toBe('6551');
  await window.click('Use this number');
  await window.waitForText('Comes into your books as account 6551.');
  await window.click('Bring in 2 entries, 1 account and 1 GIFI code');
  await window.waitForText('Done: 2 entries were posted');
  const accounts = await window.call('list_accounts');
  expect(accounts.find(({ number }) => number === '6555')?.gifiCode).toBe('8590');
  expect(accounts.find(({ number }) => number === '6551')?.name).toBe('Depreciation');
});
