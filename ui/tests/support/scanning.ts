/** What Claude answers to a scan, in a browser or in the real window. */

export const claudeKey = 'sk-ant-0123456789-wxyz';

export function readLine(description: string, amount: string, more: object = {}) {
  return { description, amount, gst_hst_applies: true, is_inventory: false, ...more };
}

/** An invoice from Northern Supply for one line, unless `invoice` says otherwise. */
export function claudeAnswer(invoice: object = {}) {
  const text = JSON.stringify({
    vendor: { name: 'Northern Supply' },
    is_credit_note: false,
    invoice_number: 'INV-7',
    invoice_date: '2026-06-01',
    lines: [readLine('Paper', '100.00')],
    notes: '',
    ...invoice,
  });
  return { content: [{ type: 'text', text }], usage: { input_tokens: 5000, output_tokens: 500 } };
}
