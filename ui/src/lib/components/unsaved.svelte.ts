/**
 * What has been typed and not yet saved. Every Form reports here, so that leaving it by any road (a menu item, Back,
 * Cancel, switching company or closing the window) asks first.
 */
import { goto } from '$app/navigation';
import { confirmAction } from '$lib/api/shell';
import type { BeforeNavigate } from '@sveltejs/kit';

export interface UnsavedForm {
  /** True while the form holds typing that no save has taken in. */
  readonly unsaved: boolean;
  forget(): void;
}

const forms = new Set<UnsavedForm>();

const question = 'Discard your changes? What you typed on this page hasn’t been saved.';

/** Keeps the form in view for as long as it is shown; call the result when it goes. */
export function watchForm(form: UnsavedForm): () => void {
  forms.add(form);
  return () => forms.delete(form);
}

export function hasUnsaved(): boolean {
  return [...forms].some((form) => form.unsaved);
}

/** Whether the user lets the typing go. Resolves to true at once when nothing is unsaved. */
export async function mayDiscard(only?: UnsavedForm): Promise<boolean> {
  const asked = only ? [only] : [...forms];
  if (!asked.some((form) => form.unsaved)) return true;
  if (!(await confirmAction(question, 'Discard changes', 'Keep editing', true))) return false;
  for (const form of asked) form.forget();
  return true;
}

/**
 * Holds the router at a page with unsaved typing until the user says to discard it. Closing the window can't wait for
 * an answer, so there the window's own question is asked.
 */
export function guardNavigation(navigation: BeforeNavigate): void {
  if (!hasUnsaved()) return;
  navigation.cancel();
  const { to, type, delta } = navigation;
  if (type === 'leave' || !to) return;
  mayDiscard().then((discarded) => {
    if (!discarded) return;
    if (type === 'popstate') history.go(delta ?? 0);
    else goto(to.url);
  });
}
