import { method } from './call';
import type { FilingFrequency } from './generated/gst_hst';

export const gstHstApi = {
  periods: method('gst_hst_periods', 'date', 'today'),
  setFrequency: method('set_gst_hst_frequency', 'frequency', 'from'),
  fileReturn: method('file_gst_hst_return', 'input', 'today'),
  voidReturn: method('void_gst_hst_return', 'id'),
  adjustReturn: method('adjust_gst_hst_return', 'id', 'today'),
  recordPayment: method('record_gst_hst_payment', 'input'),
  voidPayment: method('void_gst_hst_payment', 'id'),
  payments: method('gst_hst_payments', 'from', 'to'),
  oldBooks: method('gst_hst_old_books'),
  firstReturn: method('gst_hst_first_return'),
  instalmentYear: method('gst_hst_instalment_year', 'date'),
  instalmentYears: method('gst_hst_instalment_years', 'date'),
};

export const filingFrequencyLabels: Record<FilingFrequency, string> = {
  monthly: 'Monthly',
  quarterly: 'Quarterly',
  annual: 'Annually',
};
