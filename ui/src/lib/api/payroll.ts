import { method } from './call';

export const payrollApi = {
  listEmployees: method('list_employees'),
  getEmployee: method('get_employee', 'id'),
  saveEmployee: method('save_employee', 'employee'),
  payrollOpenings: method('payroll_openings', 'year'),
  savePayrollOpening: method('save_payroll_opening', 'opening', 'vacationOwedCents'),
  openingVacationInBooks: method('opening_vacation_in_books'),
  recordOpeningVacation: method('record_opening_vacation'),

  listPayRuns: method('list_pay_runs'),
  createPayRun: method('create_pay_run', 'run'),
  getPayRun: method('get_pay_run', 'id'),
  deletePayRun: method('delete_pay_run', 'id'),
  postPayRun: method('post_pay_run', 'id'),
  voidPayRun: method('void_pay_run', 'id'),
  addPayRunEmployee: method('add_pay_run_employee', 'runId', 'employeeId'),
  removePayStub: method('remove_pay_stub', 'runId', 'stubId'),
  setPayStubLines: method('set_pay_stub_lines', 'runId', 'stubId', 'lines'),
  setPayStubExtraTax: method('set_pay_stub_extra_tax', 'runId', 'stubId', 'extraTaxCents'),

  setPayStubHeld: method('set_pay_stub_held', 'runId', 'stubId', 'heldCents', 'note', 'until', 'returnedCents'),
  heldPayAccounts: method('held_pay_accounts'),
  giveBackHeldPay: method('give_back_held_pay', 'employeeId', 'paidDate', 'amountCents', 'memo'),
  voidHeldPayPayment: method('void_held_pay_payment', 'id'),

  payrollRemittances: method('payroll_remittances', 'year'),
  recordPayrollRemittance: method('record_payroll_remittance', 'month', 'paidDate'),
  listRoes: method('list_roes', 'employeeId'),
  roeDefaults: method('roe_defaults', 'employeeId'),
  saveRoe: method('save_roe', 'roe'),
  deleteRoe: method('delete_roe', 'id'),
  roeWorksheet: method('roe_worksheet', 'id'),
  t4Return: method('t4_return', 'year'),
};
