import { method } from './call';

export const scanningApi = {
  settings: method('scanning_settings'),
  setProvider: method('set_scanning_provider', 'provider'),
  setKey: method('set_scanning_key', 'provider', 'key'),
  setModel: method('set_scanning_model', 'provider', 'model'),
  clearKey: method('clear_scanning_key', 'provider'),

  scanInvoice: method('scan_invoice', 'invoice', 'today'),
  createBill: method('create_bill_from_scan', 'scan'),
};
