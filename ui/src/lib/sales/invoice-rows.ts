/** The lines of an invoice while they are being typed. The back end works the figures out again, the same way. */
import type { TaxCode } from '$lib/api/generated/gst_hst';
import type { InvoiceLineDetail, InvoiceLineInput } from '$lib/api/generated/sales';
import { formatHundredths, lineAmount, parseMoney, plainMoney, requireMoney, sum, taxOn } from '$lib/money';

export interface InvoiceRow {
  accountId: number | null;
  description: string;
  quantity: string;
  rate: string;
  taxCodeId: number | null;
}

export type RowDefaults = Pick<InvoiceRow, 'accountId' | 'taxCodeId'>;

export function newRow(defaults: RowDefaults = { accountId: null, taxCodeId: null }): InvoiceRow {
  return { ...defaults, description: '', quantity: '1', rate: '' };
}

export function rowFromLine(line: InvoiceLineDetail, chargesTax: boolean): InvoiceRow {
  return {
    accountId: line.accountId,
    description: line.description,
    quantity: formatHundredths(line.quantity),
    rate: plainMoney(line.unitPriceCents),
    taxCodeId: chargesTax ? line.taxCodeId : null,
  };
}

export function isBlank({ rate, description }: InvoiceRow): boolean {
  return rate.trim() === '' && description.trim() === '';
}

function quantityOf({ quantity }: InvoiceRow): number | null {
  return parseMoney(quantity.trim() || '1');
}

export function amountOf(row: InvoiceRow): number {
  return lineAmount(quantityOf(row) ?? 0, parseMoney(row.rate) ?? 0);
}

export function totals(rows: InvoiceRow[], taxCodes: TaxCode[]) {
  const subtotal = sum(rows, amountOf);
  const tax = sum(rows, (row) => taxOn(amountOf(row), taxCodes.find(({ id }) => id === row.taxCodeId)?.rateBp ?? 0));
  return { subtotal, tax, total: subtotal + tax };
}

/** Leaves out blank rows. */
export function toLines(rows: InvoiceRow[]): InvoiceLineInput[] {
  return rows.flatMap((row, index) => {
    if (isBlank(row)) return [];
    const quantity = quantityOf(row) ?? 0;
    if (quantity <= 0) throw new Error(`Line ${index + 1}: enter the quantity as a number, like 1 or 2.5.`);
    const unitPriceCents = requireMoney(row.rate, `Line ${index + 1}: enter the rate like 85.00.`);
    const { accountId, description, taxCodeId } = row;
    return { accountId, description, quantity, unitPriceCents, taxCodeId };
  });
}
