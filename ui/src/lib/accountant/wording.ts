import type { ChangesPreview } from '$lib/api/generated/accountant';
import { formatLongDate, parseTypedDate } from '$lib/dates';
import { countOf } from '$lib/text';

/** A date, or the day of a time, from someone else's file. What isn't a date is shown as it stands. */
export function statedDay(text: string): string {
  const day = text.slice(0, 10);
  return parseTypedDate(day) === day ? formatLongDate(day) : text;
}

export function bringInLabel({ newEntries, newAccounts }: Pick<ChangesPreview, 'newEntries' | 'newAccounts'>): string {
  const accounts = newAccounts > 0 ? ` and ${countOf(newAccounts, 'account')}` : '';
  return `Bring in ${countOf(newEntries, 'entry', 'entries')}${accounts}`;
}
