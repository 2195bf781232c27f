/** What invoices, bills and their credit notes have in common in a list. */
import type { DocumentStatus } from '$lib/api/generated/ledger';
import type { Listing } from '$lib/api/generated/subledger';
import type { Tone } from '$lib/components/types';
import { firstDayLate, formatLongDate } from '$lib/dates';
import { formatMoney, sum } from '$lib/money';

export interface Charge {
  isCredit: boolean;
  status: DocumentStatus;
  dueDate: string;
  totalCents: number;
  balanceCents: number;
}

export type Standing = [label: string, tone: Tone];

/** A charge as a list of them shows it. Each side makes its own from what it reads. */
export interface ListedCharge extends Charge {
  id: number;
  contactId: number;
  contactName: string;
  date: string;
  /** What its link says. */
  name: string;
  /** Said after the name, such as "credit note"; a `title` says more on hovering. */
  notes: { text: string; title?: string }[];
  /** Whether a new one can be started from it. */
  copyable: boolean;
  standing: Standing;
}

/** A credit note is stored with positive amounts, and listed with negative ones. */
export function signed({ isCredit }: Charge, cents: number): number {
  return isCredit ? -cents : cents;
}

export function totalOwing(charges: Charge[]): number {
  return sum(charges, (charge) => signed(charge, charge.balanceCents));
}

/**
 * What customers owe, or what is owed to vendors, less what they have paid ahead or hold as credit: the balance of
 * Accounts Receivable or Accounts Payable. A list of charges leaves out payments that no charge has taken yet.
 */
export function ledgerBalance(contacts: { balanceCents: number }[]): number {
  return sum(contacts, ({ balanceCents }) => balanceCents);
}

export function isOwing({ isCredit, balanceCents }: Charge): boolean {
  return !isCredit && balanceCents > 0;
}

export function isOverdue(charge: Charge, today: string): boolean {
  return isOwing(charge) && charge.dueDate < today;
}

/**
 * Beside what is overdue, the credit notes and payments made ahead that take it down: the balance is net of them, so
 * what is overdue can be more than the balance. Nothing when there are none, or nothing is overdue.
 */
export function overdueNote(charges: Charge[], balanceCents: number, overdueCents: number): string | undefined {
  const credits = sum(charges.filter(isOwing), ({ balanceCents }) => balanceCents) - balanceCents;
  return credits > 0 && overdueCents > 0
    ? `${formatMoney(credits)} in credits and payments ahead offset it`
    : undefined;
}

/** Each side has its own words for a posted credit note, and gives them as `creditLabel`. */
export function chargeStanding(charge: Charge, today: string, creditLabel: string): Standing {
  const { status, isCredit, totalCents, balanceCents } = charge;
  if (status === 'draft') return ['Draft', 'warning'];
  if (status === 'voided') return ['Voided', 'neutral'];
  if (balanceCents === 0) return [isCredit ? creditLabel : 'Paid', 'success'];
  if (isCredit) return [creditLabel, 'info'];
  const due = formatLongDate(charge.dueDate);
  if (isOverdue(charge, today)) return [`Overdue since ${formatLongDate(firstDayLate(charge.dueDate))}`, 'danger'];
  return [balanceCents < totalCents ? `Part paid · due ${due}` : `Due ${due}`, 'info'];
}

export function byDueDate<Listed extends Charge>(charges: Listed[]): Listed[] {
  return [...charges].sort((a, b) => Number(a.dueDate > b.dueDate) - Number(a.dueDate < b.dueDate));
}

/** The tabs of a list of charges, and what each asks the back end for. */
export const tabs = {
  Unpaid: 'unpaid',
  Drafts: 'drafts',
  Paid: 'paid',
  'Credit notes': 'credit_notes',
  All: 'all',
} as const satisfies Record<string, Listing>;

export type Tab = keyof typeof tabs;

/** What a list says when its filter leaves nothing in it, such as "No draft invoices.". */
export function noneListed(filter: Tab, documents: string): string {
  const listed: Record<Tab, string> = {
    Unpaid: `unpaid ${documents}`,
    Drafts: `draft ${documents}`,
    Paid: `paid ${documents}`,
    'Credit notes': 'credit notes',
    All: documents,
  };
  return `No ${listed[filter]}.`;
}
