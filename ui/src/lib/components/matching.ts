/**
 * What a picker of accounts, contacts or items offers for what was typed: every option whose label holds it, and first
 * among them the one that starts with it, then one with a word that starts with it.
 */

/** The option to pick for what was typed, or -1. Null labels are never picked. */
export function matchingOption(labels: (string | null)[], typed: string): number {
  const wanted = typed.trim().toLocaleLowerCase('en-CA');
  if (!wanted) return -1;
  const texts = labels.map((label) => label?.toLocaleLowerCase('en-CA') ?? null);
  const tests = [
    (text: string) => text.startsWith(wanted),
    (text: string) => text.split(/[\s·(/&-]+/).some((word) => word.startsWith(wanted)),
    (text: string) => text.includes(wanted),
  ];
  for (const test of tests) {
    const found = texts.findIndex((text) => text !== null && test(text));
    if (found >= 0) return found;
  }
  return -1;
}

/** Whether an option's label holds what was typed, so that it stays in the list. */
export function holds(label: string, typed: string): boolean {
  return label.toLocaleLowerCase('en-CA').includes(typed.trim().toLocaleLowerCase('en-CA'));
}
