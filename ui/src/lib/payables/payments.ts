import type { BillPayment } from '$lib/api/generated/payables';
import { isBlank, requireWholeNumber } from '$lib/text';

/** "Chequing Account · cheque 105 · March", leaving out what it doesn't have. */
export function paymentMeans({ accountName, chequeNumber, reference }: BillPayment): string {
  return [accountName, chequeNumber && `cheque ${chequeNumber}`, reference].filter(Boolean).join(' · ');
}

/** Null for a blank. Whether it is above zero and unused is the back end's to say. */
export function parseChequeNumber(text: string): number | null {
  return isBlank(text) ? null : requireWholeNumber(text, 'Enter the cheque number as a whole number.');
}
