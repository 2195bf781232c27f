/** The lines of a stock count while they are being typed. */
import type { CountLine, CountLineInput, ItemSummary } from '$lib/api/generated/inventory';
import { daysBetween, fiscalYearRange } from '$lib/dates';
import { formatHundredths, formatMoney, lineAmount, parseMoney, plainMoney } from '$lib/money';
import { isBlank } from '$lib/text';

export interface CountRow {
  itemId: number | null;
  description: string;
  quantity: string;
  unitCost: string;
  value: string;
}

const amountText = (cents: number | null | undefined) => (cents == null ? '' : plainMoney(cents));

/** A count made soon after the year-end is most likely the year-end count. */
export function defaultCountDate(fiscalYearStartMonth: number, today: string): string {
  const yearEnd = fiscalYearRange(fiscalYearStartMonth, today, -1).to;
  return daysBetween(yearEnd, today) <= 90 ? yearEnd : today;
}

export function newRow(item?: ItemSummary): CountRow {
  const unitCost = amountText(item?.lastUnitCostCents);
  return { itemId: item?.id ?? null, description: '', quantity: '', unitCost, value: '' };
}

/** A row for each active item that has none yet. */
export function missingItemRows(items: ItemSummary[], rows: CountRow[]): CountRow[] {
  const listed = new Set(rows.map((row) => row.itemId));
  return items.filter((item) => item.isActive && !listed.has(item.id)).map(newRow);
}

export function rowsFromLines(lines: CountLine[]): CountRow[] {
  return lines.map((line) => ({
    itemId: line.itemId,
    description: line.description === line.itemName ? '' : line.description,
    quantity: line.quantity === null ? '' : formatHundredths(line.quantity),
    unitCost: amountText(line.unitCostCents),
    value: line.quantity !== null && line.unitCostCents !== null ? '' : plainMoney(line.valueCents),
  }));
}

export function chooseItem(row: CountRow, item: ItemSummary | undefined): void {
  row.itemId = item?.id ?? null;
  if (isBlank(row.unitCost)) row.unitCost = amountText(item?.lastUnitCostCents);
}

/** The value is then worked out, not typed. */
export function isPriced(row: CountRow): boolean {
  return !isBlank(row.quantity) && !isBlank(row.unitCost);
}

export function rowValue(row: CountRow): number {
  if (!isPriced(row)) return parseMoney(row.value) ?? 0;
  return lineAmount(parseMoney(row.quantity) ?? 0, parseMoney(row.unitCost) ?? 0);
}

/** Leaves out items that weren't counted, and rows with nothing in them. Refuses, before the question, what the back end would. */
export function toLines(rows: CountRow[]): CountLineInput[] {
  return rows.flatMap((row, index) => {
    const { itemId, description, quantity, unitCost, value } = row;
    if ((itemId === null ? [description, quantity, unitCost, value] : [quantity, value]).every(isBlank)) return [];

    const read = (text: string) => {
      const number = parseMoney(text);
      if (number === null) throw new Error(`Line ${index + 1}: enter numbers like 12 and 45.50.`);
      return isBlank(text) ? null : number;
    };
    const valueCents = isPriced(row) ? null : read(value);
    // Asked here, before the question that shows the counted value.
    if (itemId === null && isBlank(description))
      throw new Error(`Line ${index + 1}: choose an item or describe what was counted.`);
    if (itemId !== null && !isBlank(quantity) && isBlank(unitCost) && valueCents === null)
      throw new Error(`Line ${index + 1}: enter the unit cost.`);
    return { itemId, description, quantity: read(quantity), unitCostCents: read(unitCost), valueCents };
  });
}

export function postingQuestion(counted: number, inBooks: number): string {
  const change = `${counted > inBooks ? 'raises' : 'lowers'} Inventory by ${formatMoney(Math.abs(counted - inBooks))}`;
  const effect =
    counted === inBooks
      ? 'matches your books, so nothing needs adjusting'
      : `${change}, from ${formatMoney(inBooks)} to ${formatMoney(counted)}, with the difference going to cost of sales`;
  return `This count ${effect}. Post it?`;
}
