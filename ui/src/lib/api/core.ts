import { method } from './call';

export const coreApi = {
  listCompanies: method('list_companies'),
  createCompany: method('create_company', 'name', 'fiscalYearStartMonth', 'modules'),
  openCompany: method('open_company', 'file'),
  openDemo: method('open_demo'),
  resetDemo: method('reset_demo'),
  closeCompany: method('close_company'),
  currentCompany: method('current_company'),
  updateCompanyDetails: method('update_company_details', 'details'),
  finishSetup: method('finish_setup'),
  setModules: method('set_modules', 'modules'),

  listAccounts: method('list_accounts'),
  createAccount: method('create_account', 'account'),
  setAccountGifi: method('set_account_gifi', 'accountId', 'gifiCode'),
  setAccountT2125: method('set_account_t2125', 'accountId', 'line'),
  setAccountActive: method('set_account_active', 'accountId', 'active'),

  postJournalEntry: method('post_journal_entry', 'entry'),
  listJournalEntries: method('list_journal_entries', 'from', 'to'),
  getJournalEntry: method('get_journal_entry', 'id'),
  updateJournalEntry: method('update_journal_entry', 'id', 'entry'),
  voidJournalEntry: method('void_journal_entry', 'id'),
  setLockedThrough: method('set_locked_through', 'date'),

  listRecurring: method('list_recurring'),
  getRecurring: method('get_recurring', 'id'),
  dueRecurring: method('due_recurring', 'today'),
  createRecurring: method('create_recurring', 'input'),
  postAndRepeat: method('post_and_repeat', 'entry', 'input'),
  updateRecurring: method('update_recurring', 'id', 'input'),
  deleteRecurring: method('delete_recurring', 'id'),
  postRecurring: method('post_recurring', 'id', 'entry'),
  postRecurringAsIs: method('post_recurring_as_is', 'ids'),
  skipRecurring: method('skip_recurring', 'id'),

  profitAndLoss: method('profit_and_loss', 'from', 'to'),
  balanceSheet: method('balance_sheet', 'asOf'),
  trialBalance: method('trial_balance', 'asOf'),
  generalLedger: method('general_ledger', 'from', 'to', 'accountId'),
  gifiReport: method('gifi_report', 'from', 'to'),
  t2125Report: method('t2125_report', 'from', 'to'),
  saveCsv: method('save_csv', 'path', 'contents'),

  listTaxCodes: method('list_tax_codes', 'date'),
};
