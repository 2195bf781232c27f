/** Exports for a spreadsheet. */
import { coreApi } from '$lib/api/core';
import { saveDialog } from '$lib/api/shell';
import { plainMoney } from '$lib/money';

/** A number is an amount in cents, or a quantity in hundredths. */
export type CsvRow = (string | number | null)[];

export interface CsvFile {
  /** Suggested in the dialog, without its extension. */
  name: string;
  rows: CsvRow[];
}

function cellText(cell: CsvRow[number]): string {
  if (cell === null) return '';
  if (typeof cell === 'number') return plainMoney(cell);
  // A spreadsheet would run such a text as a formula, and memos and names can come from outside.
  const text = /^[=+\-@\t\r]/.test(cell) ? `'${cell}` : cell;
  return /[",\r\n]/.test(text) ? `"${text.replaceAll('"', '""')}"` : text;
}

export function csvText(rows: CsvRow[]): string {
  return rows.map((row) => `${row.map(cellText).join(',')}\r\n`).join('');
}

/** Asks where to save. Resolves to the path written, or to null when the user cancels. */
export async function exportCsv({ name, rows }: CsvFile): Promise<string | null> {
  const path = await saveDialog('Export to Excel (CSV)', name, { name: 'CSV (opens in Excel)', extensions: ['csv'] });
  if (path !== null) await coreApi.saveCsv(path, csvText(rows));
  return path;
}
