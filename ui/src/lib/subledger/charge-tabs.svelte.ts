/** What a tab of a list of charges shows, asked of the back end for that tab alone. */
import type { Listing } from '$lib/api/generated/subledger';
import { query, type Query } from '$lib/query.svelte';
import { byDueDate, tabs, type Charge, type Tab } from './charges';

/** The unpaid and the drafts, which the list's figures come from, and so are read with them. */
export interface Opening<Listed> {
  unpaid: Listed[];
  drafts: Listed[];
}

/** Unpaid ones by due date, soonest first. A tab other than those two is read when it is chosen, and again with them. */
export function shownCharges<Listed extends Charge>(
  tab: () => Tab,
  opening: () => Opening<Listed>,
  load: (show: Listing) => Promise<Listed[]>,
): Query<Listed[]> {
  return query(async () => {
    const shown = tab();
    const { unpaid, drafts } = opening();
    if (shown === 'Unpaid') return byDueDate(unpaid);
    if (shown === 'Drafts') return drafts;
    return load(tabs[shown]);
  });
}
