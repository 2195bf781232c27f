import type { ChangesPreview } from '$lib/api/generated/accountant';
import { formatLongDate, parseTypedDate } from '$lib/dates';
import { countOf, listInWords } from '$lib/text';

/** A date, or the day of a time, from someone else's file. What isn't a date is shown as it stands. */
export function statedDay(text: string): string {
  const day = text.slice(0, 10);
  return parseTypedDate(day) === day ? formatLongDate(day) : text;
}

type Counts = Pick<ChangesPreview, 'newEntries' | 'newAccounts' | 'newGifiCodes'>;

/** "Bring in 2 entries, 1 account and 1 GIFI code": the entries always, and what else comes in. */
export function bringInLabel({ newEntries, newAccounts, newGifiCodes }: Counts): string {
  const parts = [countOf(newEntries, 'entry', 'entries')];
  if (newAccounts > 0) parts.push(countOf(newAccounts, 'account'));
  if (newGifiCodes > 0) parts.push(countOf(newGifiCodes, 'GIFI code'));
  return `Bring in ${listInWords(parts)}`;
}

/** Whether applying the file would change the books at all. */
export function bringsInAnything({ newEntries, newAccounts, newGifiCodes }: Counts): boolean {
  return newEntries + newAccounts + newGifiCodes > 0;
}
