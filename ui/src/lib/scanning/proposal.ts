/** The bill that a scan proposes, while the user corrects it. */
import type { TaxCode } from '$lib/api/generated/gst_hst';
import type { Attachment } from '$lib/api/generated/payables';
import type { AcceptLine, ScanAccept, ScanLine, ScanReview } from '$lib/api/generated/scanning';
import { formatHundredths, parseMoney, plainMoney, requireMoney, sum, taxOn } from '$lib/money';
import { parseTerms } from '$lib/subledger/contacts';
import { countOf } from '$lib/text';

export function rowFromLine(read: ScanLine) {
  return {
    read,
    description: read.description,
    accountId: read.accountId,
    amount: plainMoney(read.amountCents),
    quantity: read.quantity === null ? '' : formatHundredths(read.quantity),
    item: (read.existingItemId ?? (read.newItem ? 'new' : 'none')) as number | 'new' | 'none',
    newItemName: read.newItem?.name ?? read.description,
    newItemCode: read.newItem?.sku ?? '',
  };
}

export type ScanRow = ReturnType<typeof rowFromLine>;

export function startingProposal(review: ScanReview) {
  const { existingId, newVendor } = review.vendor;
  return {
    vendor: (existingId ?? 'new') as number | 'new',
    newVendor: { ...newVendor },
    terms: String(newVendor.termsDays),
    isCredit: review.isCredit,
    billNumber: review.billNumber ?? '',
    billDate: review.billDate,
    dueDate: review.dueDate,
    rows: review.lines.map(rowFromLine),
  };
}

export type Proposal = ReturnType<typeof startingProposal>;

/** Tax that was made to match the invoice holds only for the amount that was read. */
function printedTax({ read, amount }: ScanRow): number | null {
  return amount === plainMoney(read.amountCents) ? read.taxCents : null;
}

export function totals(rows: ScanRow[], codes: TaxCode[]): { subtotal: number; tax: number } {
  const amount = (row: ScanRow) => parseMoney(row.amount) ?? 0;
  const rate = (row: ScanRow) => codes.find(({ id }) => id === row.read.taxCodeId)?.rateBp ?? 0;
  return { subtotal: sum(rows, amount), tax: sum(rows, (row) => printedTax(row) ?? taxOn(amount(row), rate(row))) };
}

export function toLines(rows: ScanRow[]): AcceptLine[] {
  return rows.map((row, index) => {
    const { accountId, description, item, newItemName: name } = row;
    const notNumbers = `Line ${index + 1}: enter amounts and quantities as numbers.`;
    const amountCents = requireMoney(row.amount, notNumbers);
    const quantity = row.quantity.trim() === '' ? null : requireMoney(row.quantity, notNumbers);
    if (item === 'new' && name.trim() === '') throw new Error(`Line ${index + 1}: give the new item a name.`);
    const sku = row.newItemCode.trim() || null;
    return {
      accountId,
      description,
      amountCents,
      taxCodeId: row.read.taxCodeId,
      taxCents: printedTax(row),
      quantity,
      existingItemId: typeof item === 'number' ? item : null,
      newItem: item === 'new' ? { id: null, sku, name, category: null, accountId, isActive: true } : null,
    };
  });
}

export function toAccept(proposal: Proposal, attachment: Attachment): ScanAccept {
  const { vendor, newVendor, terms, isCredit, billNumber, billDate, dueDate, rows } = proposal;
  return {
    existingVendorId: vendor === 'new' ? null : vendor,
    newVendor: vendor === 'new' ? { ...newVendor, termsDays: parseTerms(terms) } : null,
    isCredit,
    billNumber: billNumber.trim() || null,
    billDate,
    dueDate,
    memo: '',
    lines: toLines(rows),
    attachment,
  };
}

/** What confirming adds besides the bill. */
export function additions({ vendor, rows }: Pick<Proposal, 'vendor' | 'rows'>): string {
  const count = rows.filter((row) => row.item === 'new').length;
  const items = countOf(count, 'new item');
  if (vendor === 'new') return `The new vendor${count > 0 ? ` and ${items}` : ''} will be added.`;
  return count > 0 ? `${items} will be added to inventory.` : '';
}
