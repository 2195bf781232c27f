import type { Action } from '$lib/action.svelte';
import type { ReconciliationLine } from '$lib/api/generated/reconciliation';

interface Tick {
  lineIds: number[];
  cleared: boolean;
}

/**
 * Ticks come faster than their replies. They are shown at once and sent one at a time, so replies can't cross; when
 * one fails, it and those behind it are dropped and the screen falls back on the books.
 */
export class Ticks {
  #waiting = $state.raw<Tick[]>([]);
  #action: Action;
  #send: (tick: Tick) => Promise<void>;

  constructor(action: Action, send: (tick: Tick) => Promise<void>) {
    this.#action = action;
    this.#send = send;
  }

  /** While some other command is running. */
  get blocked(): boolean {
    return this.#action.busy && this.#action.running !== this;
  }

  isTicked(line: ReconciliationLine): boolean {
    return this.#waiting.findLast((tick) => tick.lineIds.includes(line.lineId))?.cleared ?? line.cleared;
  }

  set(lines: ReconciliationLine[], cleared: boolean): void {
    if (this.blocked) return;
    this.#waiting = [...this.#waiting, { lineIds: lines.map((line) => line.lineId), cleared }];
    this.#action.run(() => this.#sendWaiting(), this);
  }

  async #sendWaiting(): Promise<void> {
    try {
      while (this.#waiting.length > 0) {
        await this.#send(this.#waiting[0]);
        this.#waiting = this.#waiting.slice(1);
      }
    } finally {
      this.#waiting = [];
    }
  }
}
