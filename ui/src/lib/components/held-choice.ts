/**
 * What a field holds back for a press, and what bringing it onto the page changes. A press (a click, Enter, Ctrl+Enter,
 * any button) first takes what every field shows, as leaving the field would: a picker's choice, a date typed short as
 * the date it reads as, an amount as its cents. Where that changes anything else the page holds (a line's account or
 * description, a due date, a period's end, the open documents, what a report shows), the press shows it and does
 * nothing more; so does every further press that comes within the desktop's double-click time after it was drawn, or
 * that began before it was, so that what the next press acts on has been on the screen first. A press while a report
 * reloads waits for it in the same way. A field that changes nothing else lets the press go on.
 */
import { doubleClickTime } from '$lib/api/shell';
import { reading, readsDone } from '$lib/query.svelte';
import { tick } from 'svelte';
import { actBegan } from './shown.svelte';

/** A field that may hold a choice, a date or an amount not yet on the page in the form it keeps. */
export interface Holder {
  /** The field itself, which shows what it holds at once. */
  readonly box: Element | undefined;
  /** Whether it holds something that isn't yet on the page. */
  holding(): boolean;
  /** Brings what it holds onto the page. */
  settle(): void;
}

/** Every field on the page that holds something for a press. */
const pressHeld = new Set<Holder>();

/** Registers a field's choice held for a press, until the returned function is called. */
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

/** What fields are bringing onto the page, each resolving to whether it changed anything else there. */
const bringing = new Set<Promise<boolean>>();
/** When a change that a field brought in was last drawn, on the clock of `performance.now()`. */
let changedAt = -Infinity;
/** Until when a press is taken for the second of a double click on what a press before it brought in. */
let pressedUntil = -Infinity;

/**
 * Runs `apply`, which brings in what a field held, and resolves once that has been drawn, to whether it changed
 * anything on the page outside `boxes`. A change that a press brought in, of the pointer or a key that submits, keeps
 * the presses that follow it within the double-click time from acting.
 */
export function bringIn(boxes: Element[], apply: () => void, byPress: boolean): Promise<boolean> {
  const before = held(boxes);
  apply();
  const work = drawn().then(() => {
    const after = held(boxes);
    const changed = before.length !== after.length || before.some((text, at) => text !== after[at]);
    if (changed) {
      changedAt = performance.now();
      if (byPress) pressedUntil = Math.max(pressedUntil, changedAt + doubleClickTime());
    }
    return changed;
  });
  bringing.add(work);
  work.finally(() => bringing.delete(work));
  return work;
}

/**
 * Whether the press or key under way may act on what the page shows, once it has brought on what the `holders` hold
 * (and any held for a press), and what the books are still reading for it has been drawn. False where that changed
 * anything, where a change came that this press began before, and within the double-click time after a press that
 * brought in a change: the press has then shown what it should, and done nothing more.
 */
export async function pressMayAct(holders: Iterable<Holder> = []): Promise<boolean> {
  const began = actBegan();
  if (bringing.size > 0) await Promise.all(bringing);
  if (began < changedAt) {
    pressedUntil = Math.max(pressedUntil, changedAt + doubleClickTime());
    return false;
  }
  if (began < pressedUntil) return false;
  const choosing = [...new Set([...holders, ...pressHeld])].filter((holder) => holder.holding());
  if (choosing.length === 0 && !reading()) return true;
  const boxes = choosing.flatMap(({ box }) => (box ? [box] : []));
  return !(await bringIn(boxes, () => choosing.forEach((holder) => holder.settle()), true));
}
