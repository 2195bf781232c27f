/** What a Form tells the buttons inside it. */
import { getContext } from 'svelte';

export const formContext = Symbol('form');

export interface FormContext {
  /** Whether Ctrl+Enter, rather than Enter, submits it. */
  readonly shortcut: boolean;
  /** Asks before the typing in this form is thrown away; resolves to whether it may be. */
  discard(): Promise<boolean>;
}

export function enclosingForm(): FormContext | undefined {
  return getContext<FormContext | undefined>(formContext);
}
