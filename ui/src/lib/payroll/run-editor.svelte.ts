import { errorText } from '$lib/api/call';
import type { PayRunDetail } from '$lib/api/generated/payroll';

type Change = () => Promise<PayRunDetail>;
type StubPart = 'lines' | 'extraTax' | 'held';

/**
 * A pay run whose changes are saved as they are made. Unlike an Action it queues them, so that nothing typed while a
 * save is under way is lost, and a click on Post that also ends an edit posts that edit.
 */
export class RunEditor {
  detail: PayRunDetail;
  error = $state('');

  #queue: Promise<unknown> = Promise.resolve();
  /** The saves that were refused, by stub and part. What they would have saved is still on the screen. */
  #unsaved = new Map<string, { stubId: number; save: Change }>();

  constructor(detail: PayRunDetail) {
    this.detail = $state.raw(detail);
  }

  get id(): number {
    return this.detail.run.id;
  }

  get isDraft(): boolean {
    return this.detail.run.status === 'draft';
  }

  /** Makes a change after those before it. Never rejects: a failure goes into `error`. */
  change(work: Change): Promise<unknown> {
    return (this.#queue = this.#queue.then(async () => {
      this.error = '';
      try {
        this.detail = await work();
        for (const [key, { stubId }] of this.#unsaved) {
          if (!this.detail.stubs.some(({ id }) => id === stubId)) this.#unsaved.delete(key);
        }
      } catch (failure) {
        this.error = errorText(failure);
      }
    }));
  }

  save(stubId: number, part: StubPart, save: Change): Promise<unknown> {
    const key = `${stubId} ${part}`;
    return this.change(async () => {
      this.#unsaved.set(key, { stubId, save });
      const detail = await save();
      this.#unsaved.delete(key);
      return detail;
    });
  }

  /** For a change that must act on what the screen shows. It tries the refused saves again, and fails with them. */
  changeOnceSaved(work: Change): Promise<unknown> {
    return this.change(async () => {
      for (const [key, { save }] of this.#unsaved) {
        this.detail = await save();
        this.#unsaved.delete(key);
      }
      return work();
    });
  }
}
