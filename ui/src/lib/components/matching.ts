/**
 * What a picker of accounts, contacts or items offers for what was typed: every option whose label holds it, and first
 * among them the one whose name starts with it, then one with a word of its name that starts with it, then the rest in
 * their order. The name is the label without what stands before it, such as an account's number, which would otherwise
 * make every account start alike. Case and accents don't count, so "cafe" finds "Café Soleil". Digits typed into a
 * picker of accounts are the start of an account number: "520" is never 1520.
 */

/** What is matched of an option. */
export interface Matchable {
  label: string;
  /** A number that typed digits must start, as an account's. */
  code?: string;
  /** What typed words are ranked by, where it isn't the whole label. */
  name?: string;
}

/** Lower case, without accents. */
function folded(text: string): string {
  return text.normalize('NFD').replace(/\p{M}/gu, '').toLocaleLowerCase('en-CA');
}

/** How well an option fits what was typed (0 best), or -1 when it doesn't. */
function fit(option: Matchable, wanted: string): number {
  if (option.code !== undefined && /^\d+$/.test(wanted)) return option.code.startsWith(wanted) ? 0 : -1;
  const name = folded(option.name ?? option.label);
  if (name.startsWith(wanted)) return 0;
  if (name.split(/[\s·(/&-]+/).some((word) => word.startsWith(wanted))) return 1;
  return folded(option.label).includes(wanted) ? 2 : -1;
}

function wantedOf(typed: string): string {
  return folded(typed.trim());
}

/** Whether an option stays in the list for what was typed. */
export function holds(option: Matchable, typed: string): boolean {
  const wanted = wantedOf(typed);
  return !wanted || fit(option, wanted) >= 0;
}

/** The option to mark for what was typed, or -1. Null options are never marked. */
export function matchingOption(options: (Matchable | null)[], typed: string): number {
  const wanted = wantedOf(typed);
  if (!wanted) return -1;
  let best = -1;
  let bestFit = Infinity;
  options.forEach((option, index) => {
    const found = option ? fit(option, wanted) : -1;
    if (found >= 0 && found < bestFit) [best, bestFit] = [index, found];
  });
  return best;
}

/**
 * For digits typed into a picker of numbered options that some number starts with, the one option whose whole number
 * they are, or -1 when they are only the start of numbers ("10" with 1000 and 1010, or two options numbered alike).
 * Undefined for any other text, or for digits that no number starts with.
 */
export function wholeNumber(options: (Matchable | null)[], typed: string): number | undefined {
  const wanted = typed.trim();
  if (!/^\d+$/.test(wanted) || !options.some((option) => option?.code?.startsWith(wanted))) return undefined;
  const whole = options.flatMap((option, index) => (option?.code === wanted ? [index] : []));
  return whole.length === 1 ? whole[0] : -1;
}
