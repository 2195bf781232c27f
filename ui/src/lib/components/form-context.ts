/** What a Form tells the fields and buttons inside it. */
import { getContext } from 'svelte';
import type { Holder } from './held-choice';

export const formContext = Symbol('form');

/** A field that shows, under itself, the refusals that are about it. */
export interface Claim {
  readonly refusals: RegExp;
}

export interface FormContext {
  /** Whether Ctrl+Enter, rather than Enter, submits it. */
  readonly shortcut: boolean;
  /** The last refusal of its work, and the field that it is about, if any. */
  readonly error: string;
  readonly claimant: Claim | undefined;
  /** Registers a field, until the returned function is called. */
  claim(field: Claim): () => void;
  /** Drops the refusal, once what it was about has been changed. */
  dismiss(): void;
  /** Asks before the typing in this form is thrown away; resolves to whether it may be. */
  discard(): Promise<boolean>;
  /** Registers a control that takes in its typing before each submit, until the returned function is called. */
  holdTyping(holder: Holder): () => void;
  /**
   * Submits the form with `work` in place of its own: every control takes in its typing, the form stops there if that
   * changed anything else it holds, refuses while a control is wrong, and only then is `question` asked and the work
   * run, as `control`'s.
   */
  submit(work: () => unknown, control: unknown, question?: () => Promise<boolean>): Promise<void>;
}

export function enclosingForm(): FormContext | undefined {
  return getContext<FormContext | undefined>(formContext);
}

/** Set by what says, under a control inside it, what is wrong with the control: a Field, or the lines of a document. */
export const saysWhatIsWrong = Symbol('says what is wrong');

/** Whether something around the control says what is wrong with it, so that it needn't itself. */
export function toldAbove(): boolean {
  return getContext<boolean | undefined>(saysWhatIsWrong) ?? false;
}

/** What a control says is wrong with it: its own validity, or the `data-complaint` that a kit control gives it. */
export function complaintOf(control: HTMLInputElement | HTMLSelectElement | HTMLTextAreaElement): string {
  return control.validationMessage || (control.dataset.complaint ?? '');
}
