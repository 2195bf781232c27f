/** How a bill or credit note is named, and where it stands. */
import type { BillSummary } from '$lib/api/generated/payables';
import type { Tone } from '$lib/components';
import { formatLongDate } from '$lib/dates';
import { formatMoney } from '$lib/money';
import { chargeName, payables } from '$lib/subledger/sides';

export function kindWord({ isCredit }: { isCredit: boolean }): string {
  return isCredit ? 'credit note' : 'bill';
}

export function billLabel(bill: BillSummary): string {
  const [ordinary, opening] = bill.isCredit ? ['Credit note', 'Opening credit'] : ['Bill', 'Opening balance'];
  return `${bill.isOpening ? opening : ordinary} ${chargeName(payables, { number: bill.billNumber, date: bill.billDate })}`;
}

/** As it bears on what is owed: a credit note's amounts are negative. */
export function signed(bill: BillSummary, cents: number): number {
  return bill.isCredit ? -cents : cents;
}

export function isOwing(bill: BillSummary): boolean {
  return !bill.isCredit && bill.balanceCents > 0;
}

export function isOverdue(bill: BillSummary, today: string): boolean {
  return isOwing(bill) && bill.dueDate < today;
}

export function byDueDate(bills: BillSummary[]): BillSummary[] {
  return bills.toSorted((a, b) => Number(a.dueDate > b.dueDate) - Number(a.dueDate < b.dueDate));
}

export function billStatus(bill: BillSummary, today: string): [label: string, tone: Tone] {
  const due = formatLongDate(bill.dueDate);
  if (bill.status === 'draft') return ['Draft', 'warning'];
  if (bill.status === 'voided') return ['Voided', 'neutral'];
  if (bill.balanceCents === 0) return [bill.isCredit ? 'Credit used' : 'Paid', 'success'];
  if (bill.isCredit) return [`${formatMoney(bill.balanceCents)} credit to use`, 'info'];
  if (isOverdue(bill, today)) return [`Overdue since ${due}`, 'danger'];
  return [bill.appliedCents > 0 ? `Part paid · due ${due}` : `Due ${due}`, 'info'];
}

export const billFilters = {
  Unpaid: (bills) => byDueDate(bills.filter((bill) => bill.balanceCents !== 0)),
  Drafts: (bills) => bills.filter((bill) => bill.status === 'draft'),
  Paid: (bills) => bills.filter((bill) => bill.status === 'posted' && bill.balanceCents === 0),
  'Credit notes': (bills) => bills.filter((bill) => bill.isCredit),
  All: (bills) => bills,
} satisfies Record<string, (bills: BillSummary[]) => BillSummary[]>;
