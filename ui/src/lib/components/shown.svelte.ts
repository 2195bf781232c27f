/**
 * Tells an act meant for what is on the screen from one meant for what was there before. Where an answer moves on to
 * the next question, the second click of a double click, a key held down, and a press or key begun before the
 * question was shown, or too soon after to have been read, would answer a question nobody saw.
 */

import { doubleClickTime } from '$lib/api/shell';

/**
 * When the press or key under way began, when the run of clicks it belongs to began (a double click's second press
 * belongs to its first), and whether it is a key held down.
 */
let act = { at: -Infinity, run: -Infinity, repeat: false };
/** When the last run of clicks began. */
let clicks = -Infinity;

if (typeof window !== 'undefined') {
  // The engine may stamp an event from the desktop's clock a little ahead of the page's: never later than it arrives.
  const begin = (event: Event, repeat = false) => {
    const at = Math.min(event.timeStamp, performance.now());
    act = { at, run: at, repeat };
  };
  window.addEventListener('pointerdown', (event) => begin(event), true);
  // The pointer's own event carries no count of clicks.
  window.addEventListener('mousedown', (event) => (event.detail > 1 ? (act.run = clicks) : (clicks = act.at)), true);
  window.addEventListener('keydown', (event) => begin(event, event.repeat), true);
}

/** When the press or key under way began, on the clock of `performance.now()`. */
export function actBegan(): number {
  return act.at;
}

/** What was just put on the screen. Make one as it is shown. */
export class Shown {
  readonly #at = performance.now();
  /** How long it takes to be seen: the desktop's double-click time, so that no double click reaches past it. */
  readonly #seeing = doubleClickTime();
  /** False until it has been on the screen long enough to be seen, so that what waits for it can. */
  ready = $state(false);

  constructor() {
    setTimeout(() => (this.ready = true), this.#seeing);
  }

  /** Whether the act under way, the one that makes this click or submit, was meant for what is shown. */
  get takes(): boolean {
    return act.at >= this.#at + this.#seeing && act.run >= this.#at && !act.repeat;
  }
}
