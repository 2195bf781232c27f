import type { Vendor, VendorSummary } from '$lib/api/generated/payables';
import { formatMoney } from '$lib/money';
import { blankContact } from '$lib/subledger/contacts';

export const blankVendor: Vendor = { ...blankContact, accountNumber: null, taxNumber: null };

/** Those that can be paid or can refund, each with its balance when that is of the kind being settled. */
export function vendorChoices(vendors: VendorSummary[], balance: 'owing' | 'credit') {
  return vendors
    .filter(({ isActive, balanceCents }) => isActive || balanceCents !== 0)
    .map(({ id, name, balanceCents }) => {
      const cents = balance === 'owing' ? balanceCents : -balanceCents;
      return { id, name: cents > 0 ? `${name} (${balance} ${formatMoney(cents)})` : name };
    });
}
