import { method } from './call';

export const salesApi = {
  listCustomers: method('list_customers', 'today'),
  getCustomer: method('get_customer', 'id'),
  saveCustomer: method('save_customer', 'customer'),

  invoiceSettings: method('invoice_settings'),
  saveInvoiceSettings: method('save_invoice_settings', 'settings'),

  setStripeKey: method('set_stripe_key', 'key'),
  clearStripeKey: method('clear_stripe_key'),
  createPaymentLink: method('create_payment_link', 'id'),
  syncStripePayments: method('sync_stripe_payments'),
  recordStripePayment: method('record_stripe_payment', 'paymentId', 'customerId'),

  saveInvoice: method('save_invoice', 'invoice', 'post'),
  getInvoice: method('get_invoice', 'id'),
  listInvoices: method('list_invoices', 'customerId'),
  invoicesShown: method('list_invoices', 'show'),
  customerInvoicesShown: method('list_invoices', 'customerId', 'show'),
  deleteInvoice: method('delete_invoice', 'id'),
  voidInvoice: method('void_invoice', 'id'),
  createOpeningReceivables: method('create_opening_receivables', 'accountId', 'entries'),

  createPayment: method('create_customer_payment', 'payment'),
  createRefund: method('create_customer_refund', 'refund'),
  getPayment: method('get_customer_payment', 'id'),
  listPayments: method('list_customer_payments', 'customerId'),
  voidPayment: method('void_customer_payment', 'id'),

  applyCredit: method('apply_customer_credit', 'input'),
  removeApplication: method('remove_ar_allocation', 'id'),
  openItems: method('customer_open_items', 'customerId'),
  aging: method('receivables_aging', 'asOf'),
  statement: method('customer_statement', 'customerId', 'from', 'to'),
};
