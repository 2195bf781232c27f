/** The lines of a bill while they are being typed. */
import type { TaxCode } from '$lib/api/generated/gst_hst';
import type { ItemSummary } from '$lib/api/generated/inventory';
import type { BillDetailLine, BillLineInput } from '$lib/api/generated/payables';
import { formatHundredths, lineAmount, parseMoney, plainMoney, sum, taxOn } from '$lib/money';
import { isBlank } from '$lib/text';

/** What a new line starts with. */
export interface LineDefaults {
  accountId: number | null;
  taxCodeId: number | null;
}

export interface BillRow extends LineDefaults {
  itemId: number | null;
  description: string;
  quantity: string;
  rate: string;
  amount: string;
  /** The tax as the vendor printed it; null while it is worked out. */
  typedTax: string | null;
}

export function newRow(defaults: LineDefaults): BillRow {
  return { ...defaults, itemId: null, description: '', quantity: '', rate: '', amount: '', typedTax: null };
}

/** `keep` says whether the lines' tax and items come along. Tax that the code would give anyway isn't "typed". */
export function rowsFromLines(
  lines: BillDetailLine[],
  codes: TaxCode[],
  keep: { tax: boolean; items: boolean },
): BillRow[] {
  return lines.map((line) => {
    const row: BillRow = {
      accountId: line.accountId,
      taxCodeId: keep.tax ? line.taxCodeId : null,
      itemId: keep.items ? line.itemId : null,
      description: line.description,
      quantity:
        line.quantity !== null && (keep.items || line.unitPriceCents !== null) ? formatHundredths(line.quantity) : '',
      rate: line.unitPriceCents === null ? '' : plainMoney(line.unitPriceCents),
      amount: plainMoney(line.amountCents),
      typedTax: null,
    };
    if (row.taxCodeId !== null && line.taxCents !== calculatedTax(row, codes)) row.typedTax = plainMoney(line.taxCents);
    return row;
  });
}

export function isUntouched(row: BillRow): boolean {
  return [row.amount, row.rate, row.description].every(isBlank);
}

export function chooseItem(row: BillRow, item: ItemSummary | undefined): void {
  row.itemId = item?.id ?? null;
  row.accountId = item?.accountId ?? row.accountId;
  if (item && isBlank(row.description)) row.description = item.name;
}

export function hasRate(row: BillRow): boolean {
  return !isBlank(row.rate);
}

/** Before tax. Null when what was typed isn't a number. */
export function rowAmount(row: BillRow): number | null {
  if (!hasRate(row)) return parseMoney(row.amount);
  const quantity = isBlank(row.quantity) ? 100 : parseMoney(row.quantity);
  const rate = parseMoney(row.rate);
  return quantity === null || rate === null ? null : lineAmount(quantity, rate);
}

export function calculatedTax(row: BillRow, codes: TaxCode[]): number {
  return taxOn(rowAmount(row) ?? 0, codes.find(({ id }) => id === row.taxCodeId)?.rateBp ?? 0);
}

export function totals(rows: BillRow[], codes: TaxCode[]): { subtotal: number; tax: number } {
  return {
    subtotal: sum(rows, (row) => rowAmount(row) ?? 0),
    tax: sum(rows, (row) => (row.typedTax === null ? calculatedTax(row, codes) : (parseMoney(row.typedTax) ?? 0))),
  };
}

/** Leaves out empty rows. Any fault but a number that can't be read is left for the back end to name. */
export function toLines(rows: BillRow[]): BillLineInput[] {
  return rows.flatMap((row, index) => {
    const { accountId, description, taxCodeId, itemId } = row;
    // A line's account may be only the vendor's usual one: with nothing typed, it holds nothing to post.
    if (itemId === null && isUntouched(row)) return [];

    const amountCents = rowAmount(row);
    const taxCents = row.typedTax === null ? null : parseMoney(row.typedTax);
    if (amountCents === null || (row.typedTax !== null && taxCents === null)) {
      throw new Error(`Line ${index + 1}: enter amounts like 1234.56.`);
    }
    const hasQuantity = (itemId !== null || hasRate(row)) && !isBlank(row.quantity);
    const quantity = hasQuantity ? parseMoney(row.quantity) : null;
    if (hasQuantity && (quantity === null || quantity < 0)) {
      throw new Error(`Line ${index + 1}: enter the quantity as a number, like 12.`);
    }
    const unitPriceCents = hasRate(row) ? parseMoney(row.rate) : null;
    return { accountId, description, quantity, unitPriceCents, amountCents, taxCodeId, taxCents, itemId };
  });
}
