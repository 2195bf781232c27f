/** The wording of a cheque, and how far this computer's printer must be nudged to hit the stock. */
import { formatMoney } from '$lib/money';
import { readStoredJson, writeStored } from '$lib/stored';

const units =
  'one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen sixteen seventeen eighteen nineteen'.split(
    ' ',
  );
const tens = 'twenty thirty forty fifty sixty seventy eighty ninety'.split(' ');
const groupNames = ['', 'thousand', 'million', 'billion', 'trillion', 'quadrillion'];

function belowThousand(number: number): string[] {
  const rest = number % 100;
  const hundreds = number >= 100 ? [units[Math.floor(number / 100) - 1], 'hundred'] : [];
  const last = rest < 20 ? [units[rest - 1]] : [tens[Math.floor(rest / 10) - 2], units[(rest % 10) - 1]];
  return [...hundreds, last.filter(Boolean).join('-')];
}

/** "1,234.56". */
export function figures(cents: number): string {
  return formatMoney(cents).replace('$', '');
}

/** "One thousand two hundred thirty-four and 56/100". */
export function amountInWords(cents: number): string {
  const [dollars, fraction] = figures(cents).split('.');
  const groups = dollars.split(',').map(Number);
  const words = groups.flatMap((group, i) =>
    group ? [...belowThousand(group), groupNames[groups.length - 1 - i]] : [],
  );
  const text = words.filter(Boolean).join(' ') || 'zero';
  return `${text[0].toUpperCase()}${text.slice(1)} and ${fraction}/100`;
}

/** How many monospaced characters of the usual size fit on the line for the words. */
const wordsLineLength = 66;

/**
 * Asterisks follow the words to the end of the line, so that nothing can be added, and end on a whole one. Long words
 * are set smaller, to stay on their line, and fill it themselves.
 */
export function wordsLine(cents: number): { words: string; filler: string; scale: number } {
  const words = amountInWords(cents);
  const filler = words.length < wordsLineLength ? ' '.padEnd(wordsLineLength - words.length, '*') : '';
  return { words, filler, scale: Math.min(1, wordsLineLength / words.length) };
}

/** In millimetres, to the right and down. */
export interface Offset {
  x: number;
  y: number;
}

const offsetKey = 'cheque-offset';

export function readOffset(): Offset {
  const { x, y } = Object(readStoredJson(offsetKey));
  return typeof x === 'number' && typeof y === 'number' ? { x, y } : { x: 0, y: 0 };
}

/** Moves half a millimetre, and remembers it. */
export function nudge(offset: Offset, axis: keyof Offset, direction: 1 | -1): void {
  offset[axis] = Math.round((offset[axis] + direction / 2) * 10) / 10;
  writeStored(offsetKey, JSON.stringify(offset));
}
