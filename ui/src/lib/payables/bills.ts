/** How a bill or credit note is named, and where it stands. */
import type { BillSummary } from '$lib/api/generated/payables';
import { formatMoney } from '$lib/money';
import { chargeStanding, type ListedCharge, type Standing } from '$lib/subledger/charges';
import { chargeName, payables } from '$lib/subledger/sides';

export function kindNoun(isCredit: boolean): string {
  return isCredit ? 'credit note' : 'bill';
}

export function billLabel({ isCredit, isOpening, billNumber, billDate }: BillSummary): string {
  const [ordinary, opening] = isCredit ? ['Credit note', 'Opening credit'] : ['Bill', 'Opening balance'];
  return `${isOpening ? opening : ordinary} ${chargeName(payables, { number: billNumber, date: billDate })}`;
}

export function standing(bill: BillSummary, today: string): Standing {
  const left = bill.balanceCents;
  return chargeStanding(bill, today, left === 0 ? 'Credit used' : `${formatMoney(left)} credit to use`);
}

/** An opening balance stands for a bill kept elsewhere, so it is no bill to start another from. */
export function listedBill(bill: BillSummary, today: string): ListedCharge {
  const { isCredit, isOpening } = bill;
  return {
    ...bill,
    contactId: bill.vendorId,
    contactName: bill.vendorName,
    date: bill.billDate,
    name: billLabel(bill),
    notes: [...(isCredit ? [{ text: 'credit note' }] : []), ...(isOpening ? [{ text: 'opening balance' }] : [])],
    copyable: !isOpening,
    standing: standing(bill, today),
  };
}
