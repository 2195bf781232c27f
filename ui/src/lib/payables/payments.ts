import type { BillPayment } from '$lib/api/generated/payables';

/** "Chequing Account · cheque 105 · March", leaving out what it doesn't have. */
export function paymentMeans({ accountName, chequeNumber, reference }: BillPayment): string {
  return [accountName, chequeNumber && `cheque ${chequeNumber}`, reference].filter(Boolean).join(' · ');
}

/** Null for a blank. Whether it is above zero and unused is the back end's to say. */
export function parseChequeNumber(text: string): number | null {
  if (text.trim() === '') return null;
  if (!/^-?\d+$/.test(text.trim()) || !Number.isSafeInteger(Number(text))) {
    throw new Error('Enter the cheque number as a whole number.');
  }
  return Number(text);
}
