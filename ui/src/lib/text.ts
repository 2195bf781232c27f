/** Small helpers for text that is shown or typed. */

export function isBlank(text: string): boolean {
  return text.trim() === '';
}

/** For a form being submitted: throws the refusal when the text isn't a whole number. */
export function requireWholeNumber(text: string, refusal: string, { mostDigits = Infinity } = {}): number {
  const digits = /^-?(\d+)$/.exec(text.trim())?.[1];
  if (!digits || digits.length > mostDigits || !Number.isSafeInteger(Number(text))) throw new Error(refusal);
  return Number(text);
}

/** "1 entry", "3 entries". */
export function countOf(count: number, singular: string, plural = `${singular}s`): string {
  return `${count} ${count === 1 ? singular : plural}`;
}

/** "A, B and C". */
export function listInWords(items: string[]): string {
  return items.length < 2 ? items.join('') : `${items.slice(0, -1).join(', ')} and ${items.at(-1)}`;
}

export function formatSize(bytes: number): string {
  const megabyte = 1024 * 1024;
  return bytes < megabyte ? `${Math.max(1, Math.round(bytes / 1024))} KB` : `${(bytes / megabyte).toFixed(1)} MB`;
}

/** `Object.entries` that keeps the type of a label table's keys. */
export function entriesOf<Key extends string, Value>(table: Record<Key, Value>): [Key, Value][] {
  return Object.entries(table) as [Key, Value][];
}
