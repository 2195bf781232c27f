import { method } from './call';

export const payablesApi = {
  listVendors: method('list_vendors', 'today'),
  getVendor: method('get_vendor', 'id'),
  saveVendor: method('save_vendor', 'vendor'),

  listBills: method('list_bills', 'vendorId'),
  billsShown: method('list_bills', 'show'),
  vendorBillsShown: method('list_bills', 'vendorId', 'show'),
  getBill: method('get_bill', 'id'),
  getBillAttachment: method('get_bill_attachment', 'billId'),
  saveBill: method('save_bill', 'bill', 'post'),
  voidBill: method('void_bill', 'id'),
  deleteBill: method('delete_bill', 'id'),
  createOpeningPayables: method('create_opening_payables', 'accountId', 'entries'),

  listPayments: method('list_bill_payments', 'vendorId'),
  getPayment: method('get_bill_payment', 'id'),
  createPayment: method('create_bill_payment', 'payment'),
  voidPayment: method('void_bill_payment', 'id'),
  nextChequeNumber: method('next_cheque_number', 'accountId'),

  openItems: method('vendor_open_items', 'vendorId'),
  applyCredit: method('apply_vendor_credit', 'input'),
  removeApplication: method('remove_ap_allocation', 'id'),
  aging: method('payables_aging', 'asOf'),

  ownerAccount: method('owner_account'),
  reimburseOwner: method('reimburse_owner', 'input'),
};
