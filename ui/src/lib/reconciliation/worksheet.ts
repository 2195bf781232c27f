/** How a reconciliation's lines and balances are worded and added up. */
import type { AccountType } from '$lib/api/generated/ledger';
import type { ReconciliationDetail, ReconciliationLine } from '$lib/api/generated/reconciliation';
import { sum } from '$lib/money';

/** "Up" raises the statement's balance: money into a bank account, or a charge on a card. */
export function wordingFor(type: AccountType) {
  return type === 'asset'
    ? { up: 'Deposits', down: 'Withdrawals', balanceField: 'Ending balance', statement: 'Statement balance' }
    : { up: 'Charges', down: 'Payments', balanceField: 'Balance owing', statement: 'Statement balance owing' };
}

export function describeLine({ memo, description }: ReconciliationLine): string {
  return [...new Set([memo, description])].filter(Boolean).join(' · ');
}

/** Both as positive amounts. */
export function tickedTotals(lines: ReconciliationLine[]): { up: number; down: number } {
  const ticked = lines.filter((line) => line.cleared);
  return {
    up: sum(ticked, (line) => Math.max(line.amountCents, 0)),
    down: sum(ticked, (line) => Math.max(-line.amountCents, 0)),
  };
}

export function outstandingTotal(sheet: ReconciliationDetail): number {
  return sum(sheet.outstanding, (line) => line.amountCents);
}
