/**
 * A choice that a picker holds back, for a press or for typing that a submit takes in, and what it brings onto the page.
 * A press that ends a held choice which changes anything else the page holds (a line's account or description, a due
 * date, the list of open documents, what a report shows) makes the choice and shows what it changed, and does nothing
 * more: the next press acts on what the user sees. A choice that changes nothing else lets the press go on.
 */
import { reading, readsDone } from '$lib/query.svelte';
import { tick } from 'svelte';

/** A picker that may hold a choice not yet on the page. */
export interface Holder {
  /** The picker itself, which shows its own choice at once. */
  readonly box: Element | undefined;
  /** Whether it holds a choice (or typing) that isn't yet on the page. */
  holding(): boolean;
  /** Brings what it holds onto the page. */
  settle(): void;
}

/** Every picker on the page that holds a choice for a press. */
const pressHeld = new Set<Holder>();

/** Registers a picker's choice held for a press, until the returned function is called. */
export function holdForPress(holder: Holder): () => void {
  pressHeld.add(holder);
  return () => pressHeld.delete(holder);
}

/**
 * What the page holds, outside `except`: what its controls hold, and the words of its tables. What is said about a
 * field (a hint, a complaint, an alert) is not held, and changes nothing that is saved.
 */
function held(except: Element[]): string[] {
  const found: string[] = [];
  const skipped = (element: Element) =>
    except.includes(element) ||
    element.hasAttribute('hidden') ||
    element.matches('.hint, [role=alert], [role=status], [role=listbox]');
  const walk = (element: Element, inTable: boolean) => {
    if (skipped(element)) return;
    if (element instanceof HTMLInputElement)
      found.push(element.type === 'checkbox' || element.type === 'radio' ? String(element.checked) : element.value);
    else if (element instanceof HTMLSelectElement || element instanceof HTMLTextAreaElement) found.push(element.value);
    const table = inTable || element.matches('table, [role=table]');
    for (const child of element.childNodes) {
      if (child instanceof Element) walk(child, table);
      else if (table && child instanceof Text && child.data.trim()) found.push(child.data.trim());
    }
  };
  walk(document.body, false);
  return found;
}

const pause = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

/** Once what the page does with a change has been drawn, what it reads for it included. */
async function drawn(): Promise<void> {
  await tick();
  // A read may bring another: a few rounds, each once the reads are in and drawn. The books answer within
  // milliseconds; a read that hangs holds the press up no longer than a few seconds.
  const until = Date.now() + 3000;
  for (let round = 0; round < 5 && (round === 0 || reading()); round++) {
    await Promise.race([readsDone(), pause(Math.max(0, until - Date.now()))]);
    await pause(0);
    await tick();
  }
}

/**
 * Brings onto the page what the `holders` hold, and tells whether that changed anything else the page holds: if it
 * did, the press or key that asked shows it and does nothing more.
 */
export async function bringsMore(holders: Iterable<Holder>): Promise<boolean> {
  const choosing = [...holders].filter((holder) => holder.holding());
  if (choosing.length === 0) return false;
  const boxes = choosing.flatMap(({ box }) => (box ? [box] : []));
  const before = held(boxes);
  for (const holder of choosing) holder.settle();
  await drawn();
  const after = held(boxes);
  return before.length !== after.length || before.some((text, at) => text !== after[at]);
}

/** Brings onto the page every choice held for a press, as `bringsMore` does. */
export function pressBringsMore(): Promise<boolean> {
  return bringsMore(pressHeld);
}
