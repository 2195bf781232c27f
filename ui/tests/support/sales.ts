import type { App } from './app';

/** One line of Sales, without tax, to the first customer. */
export async function postSale(app: App, date: string, unitPriceCents: number, isCredit = false) {
  const lines = [
    { accountId: await app.account('4000'), description: '', quantity: 100, unitPriceCents, taxCodeId: null },
  ];
  const invoice = { id: null, customerId: 1, invoiceDate: date, dueDate: date, memo: '', isCredit, lines };
  return app.call('save_invoice', { invoice, post: true });
}
