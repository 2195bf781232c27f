/** The two files of the exchange, as the dialogs offer them. */
import type { Sender } from '$lib/api/generated/accountant';
import type { FileKind } from '$lib/api/shell';

export const packageFile: FileKind = { name: 'Package from a client', extensions: ['zip'] };
export const changesFile: FileKind = { name: 'Changes from an accountant', extensions: ['quorinchanges'] };

/** The file travels by email, so its name has to suit any computer. */
const forFileName = (name: string) => name.replace(/[<>:"/\\|?*]/g, '').trim();

export function packageName(company: string, today: string): string {
  return `${forFileName(company)} for accountant ${today}`;
}

export function changesName(company: string, { name, firm }: Sender, today: string): string {
  return `Changes for ${forFileName(company)} from ${forFileName(firm ?? name)} ${today}`;
}
