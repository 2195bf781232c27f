/** The jobs that the journal entry form does: what each starts from, how it is worded, and what saves it. */
import { coreApi } from '$lib/api/core';
import type { Frequency } from '$lib/api/generated/recurring';
import { todayIso } from '$lib/dates';
import { blankRow, rowsFromLines, toLines, type EntryRow } from './entry-rows';

export interface EntryDraft {
  date: string;
  memo: string;
  rows: EntryRow[];
  frequency: Frequency | null;
  until: string;
}

export interface EntryMode {
  title: string;
  dateLabel: string;
  submitLabel: 'Post entry' | 'Save';
  /** Whether the form asks how often the entry repeats. */
  schedule: 'none' | 'optional' | 'required';
  recurring: boolean;
  load: () => Promise<EntryDraft>;
  save: (draft: EntryDraft) => Promise<unknown>;
}

function blankDraft(frequency: Frequency | null): EntryDraft {
  return { date: todayIso(), memo: '', rows: [blankRow(), blankRow()], frequency, until: '' };
}

async function recurringDraft(id: number): Promise<EntryDraft> {
  const { nextDate, memo, lines, frequency, endDate } = await coreApi.getRecurring(id);
  return { date: nextDate, memo, rows: rowsFromLines(lines), frequency, until: endDate ?? '' };
}

function toEntry({ date, memo, rows }: EntryDraft) {
  return { date, memo, lines: toLines(rows) };
}

function toRecurring({ date, memo, rows, frequency, until }: EntryDraft) {
  return { memo, frequency: frequency ?? '', startDate: date, endDate: until || null, lines: toLines(rows) };
}

export const newEntry: EntryMode = {
  title: 'New Journal Entry',
  dateLabel: 'Date',
  submitLabel: 'Post entry',
  schedule: 'optional',
  recurring: false,
  load: async () => blankDraft(null),
  save: (draft) =>
    draft.frequency
      ? coreApi.postAndRepeat(toEntry(draft), toRecurring(draft))
      : coreApi.postJournalEntry(toEntry(draft)),
};

export const changeEntry = (id: number): EntryMode => ({
  title: `Change Journal Entry #${id}`,
  dateLabel: 'Date',
  submitLabel: 'Save',
  schedule: 'none',
  recurring: false,
  async load() {
    const { date, memo, lines } = await coreApi.getJournalEntry(id);
    return { ...blankDraft(null), date, memo, rows: rowsFromLines(lines) };
  },
  save: (draft) => coreApi.updateJournalEntry(id, toEntry(draft)),
});

export const newRecurring: EntryMode = {
  title: 'New Recurring Entry',
  dateLabel: 'First date',
  submitLabel: 'Save',
  schedule: 'required',
  recurring: true,
  load: async () => blankDraft('monthly'),
  save: (draft) => coreApi.createRecurring(toRecurring(draft)),
};

export const changeRecurring = (id: number): EntryMode => ({
  ...newRecurring,
  title: 'Change Recurring Entry',
  dateLabel: 'Next date',
  load: () => recurringDraft(id),
  save: (draft) => coreApi.updateRecurring(id, toRecurring(draft)),
});

export const postDue = (id: number): EntryMode => ({
  title: 'Post Recurring Entry',
  dateLabel: 'Date',
  submitLabel: 'Post entry',
  schedule: 'none',
  recurring: true,
  load: () => recurringDraft(id),
  save: (draft) => coreApi.postRecurring(id, toEntry(draft)),
});
