/** Amounts are whole cents and quantities whole hundredths. Neither is ever a fraction, even on the way. */

const groupThousands = (digits: string) => digits.replace(/\B(?=(\d{3})+\.)/g, ',');

/** As it is typed or exported: "-1234.50". */
export function plainMoney(cents: number): string {
  const digits = BigInt(Math.abs(cents)).toString().padStart(3, '0');
  return `${cents < 0 ? '-' : ''}${digits.slice(0, -2)}.${digits.slice(-2)}`;
}

/** As it is shown: "$1,234.50", and "($1,234.50)" below zero. */
export function formatMoney(cents: number): string {
  const text = `$${groupThousands(plainMoney(Math.abs(cents)))}`;
  return cents < 0 ? `(${text})` : text;
}

/** For a debit or credit column, where zero is left blank. */
export function formatMoneyOrBlank(cents: number): string {
  return cents === 0 ? '' : formatMoney(cents);
}

/** What a money field starts with: nothing for zero. */
export function moneyFieldText(cents: number | null): string {
  return cents ? plainMoney(cents) : '';
}

/** The most that the books take of an amount, in cents, or of a quantity, in hundredths, either way. */
export const largestCount = 99_999_999_999;

/** A number of cents or hundredths as it is typed, whatever its size; null when it isn't one. */
function typedCount(text: string): bigint | null {
  const bare = text.replace(/[$,\s]/g, '');
  if (bare === '') return 0n;
  const [, minus, whole, fraction = ''] = /^(-?)(\d*)(?:\.(\d{0,2}))?$/.exec(bare) ?? [];
  if (!whole && !fraction) return null;
  return BigInt(minus + whole + fraction.padEnd(2, '0'));
}

/** Blank is 0, and text that isn't an amount the books take is null. */
export function parseMoney(text: string): number | null {
  const count = typedCount(text);
  if (count === null || count > BigInt(largestCount) || count < -BigInt(largestCount)) return null;
  return Number(count);
}

/**
 * What is wrong with a typed amount or quantity, naming the places it takes; nothing when it is one. Both are kept in
 * hundredths, so neither takes a third decimal place.
 */
export function numberComplaint(text: string, kind: 'amount' | 'quantity', notANumber?: string): string {
  if (parseMoney(text) !== null) return '';
  const [article, example] = kind === 'amount' ? ['an', '1234.56'] : ['a', '2.5'];
  if (typedCount(text) !== null)
    return kind === 'amount'
      ? 'Enter an amount between -$999,999,999.99 and $999,999,999.99.'
      : 'Enter a quantity between -999,999,999.99 and 999,999,999.99.';
  if (/^-?\d*\.\d{3,}$/.test(text.replace(/[$,\s]/g, '')))
    return `Enter ${article} ${kind} with two decimal places at most, like ${example}.`;
  return notANumber ?? `Enter ${article} ${kind} like ${example}.`;
}

/** For a form being submitted: throws the refusal when the text isn't an amount. */
export function requireMoney(text: string, refusal: string): number {
  const cents = parseMoney(text);
  if (cents === null) throw new Error(refusal);
  return cents;
}

export function requireZeroOrMore(text: string, refusal: string): number {
  const cents = requireMoney(text, refusal);
  if (cents < 0) throw new Error(refusal);
  return cents;
}

export function requirePositiveMoney(text: string, refusal: string): number {
  const cents = requireMoney(text, refusal);
  if (cents <= 0) throw new Error(refusal);
  return cents;
}

/** A quantity, hours or a percentage without needless zeros: 750 is "7.5". */
export function formatHundredths(hundredths: number): string {
  return plainMoney(hundredths).replace(/\.?0+$/, '');
}

/** value × numerator ÷ denominator, with halves rounded away from zero as the back end rounds them. */
export function scale(value: number, numerator: number, denominator: bigint): number {
  const product = BigInt(value) * BigInt(numerator);
  const half = (product < 0n ? -denominator : denominator) / 2n;
  return Number((product + half) / denominator);
}

export function lineAmount(quantityHundredths: number, unitPriceCents: number): number {
  return scale(unitPriceCents, quantityHundredths, 100n);
}

export function taxOn(amountCents: number, rateBp: number): number {
  return scale(amountCents, rateBp, 10_000n);
}

export function sum<Item>(items: readonly Item[], amount: (item: Item) => number): number {
  return items.reduce((total, item) => total + amount(item), 0);
}
