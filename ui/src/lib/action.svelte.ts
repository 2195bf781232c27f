import { errorText } from '$lib/api/call';

/**
 * What the user set going: one thing at a time, with its failure kept for an Alert. Give the same action to the Form
 * and Buttons that belong together; all are disabled while one of them runs.
 */
class Action {
  error = $state('');
  /** Identifies the control whose work is running, so that it alone shows its busy label. */
  running = $state.raw<unknown>(null);
  /** How many times work has been run, so that what answers a refusal can tell whether it is still the same. */
  tries = 0;
  /** Whether a field shows the failure under itself, where it stands by its cause. A Form answers it. */
  shownByField: () => boolean = () => false;

  /** The failure for an Alert: none while a field shows it. */
  get alert(): string {
    return this.shownByField() ? '' : this.error;
  }

  get busy(): boolean {
    return this.running !== null;
  }

  /** Resolves to whether the work ran and succeeded. To refuse with a sentence of the page's own, throw an Error. */
  async run(work: () => unknown, control: unknown = this): Promise<boolean> {
    if (this.busy) return false;
    this.error = '';
    this.tries++;
    this.running = control;
    try {
      await work();
      return true;
    } catch (failure) {
      this.error = errorText(failure);
      return false;
    } finally {
      this.running = null;
    }
  }
}

export type { Action };

export function action(): Action {
  return new Action();
}
