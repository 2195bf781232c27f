/** The dates that a new pay run is offered. */
import type { NewPayRun, PayRunSummary } from '$lib/api/generated/payroll';
import { addDays, daysBetween, localDate, monthRange, parseIsoDate, todayIso, toIsoDate } from '$lib/dates';

/** A blank date stays blank. */
export function periodEnd(frequency: string, start: string): string {
  if (!start) return '';
  const [year, month, day] = parseIsoDate(start);
  switch (frequency) {
    case 'weekly':
      return addDays(start, 6);
    case 'biweekly':
      return addDays(start, 13);
    case 'semimonthly':
      return day <= 15 ? toIsoDate(localDate(year, month, 15)) : monthRange(year, month).to;
    default:
      // The next month may be too short to have the same day.
      return [toIsoDate(localDate(year, month + 1, day - 1)), monthRange(year, month + 1).to].sort()[0];
  }
}

/** Follows on from the latest run of the schedule, and is paid as long after its period. `runs` are newest first. */
export function nextRun(runs: PayRunSummary[], payFrequency: string, today = todayIso()): NewPayRun {
  const last = runs.find((run) => run.payFrequency === payFrequency);
  const periodStart = last ? addDays(last.periodEnd, 1) : today;
  const end = periodEnd(payFrequency, periodStart);
  const payDate = addDays(end, last ? daysBetween(last.periodEnd, last.payDate) : 5);
  return { payFrequency, periodStart, periodEnd: end, payDate };
}
