/** Dates travel as "YYYY-MM-DD". They are written out by hand, because engines disagree about "en-CA". */

export interface Period {
  from: string;
  to: string;
}

export const monthNames = [
  'January',
  'February',
  'March',
  'April',
  'May',
  'June',
  'July',
  'August',
  'September',
  'October',
  'November',
  'December',
];

const pad = (number: number, width = 2) => String(number).padStart(width, '0');

/** The local calendar date. */
export function toIsoDate(date: Date): string {
  return `${pad(date.getFullYear(), 4)}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;
}

export function todayIso(): string {
  return toIsoDate(new Date());
}

export function parseIsoDate(text: string): [year: number, monthIndex: number, day: number] {
  const [year, month, day] = text.split('-').map(Number);
  return [year, month - 1, day];
}

/** Noon, which no change of the clocks skips. A month or day out of range carries over. */
export function localDate(year: number, monthIndex: number, day: number): Date {
  const date = new Date(2000, 0, 1, 12);
  date.setFullYear(year, monthIndex, day);
  return date;
}

/** Takes 2026-03-05, 2026/3/5 and 20260305. Null when the text isn't a day on the calendar. */
export function parseTypedDate(text: string): string | null {
  const parts = /^(\d{4})[-/. ](\d\d?)[-/. ](\d\d?)$/.exec(text.trim()) ?? /^(\d{4})(\d\d)(\d\d)$/.exec(text.trim());
  const iso = parts && `${parts[1]}-${parts[2].padStart(2, '0')}-${parts[3].padStart(2, '0')}`;
  return iso && addDays(iso, 0) === iso ? iso : null;
}

/** A blank date stays blank. */
export function addDays(text: string, days: number): string {
  const [year, month, day] = parseIsoDate(text);
  return text && toIsoDate(localDate(year, month, day + days));
}

/** What is due on a day is late from the next: the day that "overdue since" names. */
export function firstDayLate(dueDate: string): string {
  return addDays(dueDate, 1);
}

export function daysBetween(from: string, to: string): number {
  return Math.round((Date.parse(to) - Date.parse(from)) / 86_400_000);
}

function months(year: number, monthIndex: number, count: number): Period {
  return { from: toIsoDate(localDate(year, monthIndex, 1)), to: toIsoDate(localDate(year, monthIndex + count, 0)) };
}

export function monthRange(year: number, monthIndex: number): Period {
  return months(year, monthIndex, 1);
}

/** This month, or the one `offset` months from it. */
export function monthFromNow(offset: number): Period {
  const [year, monthIndex] = parseIsoDate(todayIso());
  return monthRange(year, monthIndex + offset);
}

/** The fiscal year that holds the date, or the one `offset` years from it. */
export function fiscalYearRange(startMonth: number, date = todayIso(), offset = 0): Period {
  const [year, monthIndex] = parseIsoDate(date);
  return months((monthIndex >= startMonth - 1 ? year : year - 1) + offset, startMonth - 1, 12);
}

/** "January 5, 2026". A blank date stays blank. */
export function formatLongDate(text: string): string {
  const [year, monthIndex, day] = parseIsoDate(text);
  return text && `${monthNames[monthIndex]} ${day}, ${year}`;
}

export function formatPeriod({ from, to }: Period): string {
  return `${formatLongDate(from)} to ${formatLongDate(to)}`;
}

/** SQLite's UTC timestamp in local time: "January 5, 2026 at 3:07 p.m." */
export function formatTimestamp(text: string): string {
  const moment = new Date(`${text.replace(' ', 'T')}Z`);
  const hour = moment.getHours();
  const time = `${hour % 12 || 12}:${pad(moment.getMinutes())} ${hour < 12 ? 'a.m.' : 'p.m.'}`;
  return `${formatLongDate(toIsoDate(moment))} at ${time}`;
}

export function daysAgoText(days: number): string {
  return ['today', 'yesterday'][days] ?? `${days} days ago`;
}
