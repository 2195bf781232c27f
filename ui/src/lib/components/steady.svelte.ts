import { untrack } from 'svelte';
import { afterPress } from './after-press';

/**
 * Follows `read`, but takes each new value only once any press of the pointer is over: for a line that comes and goes
 * under a field, which would otherwise move the button being pressed from under the pointer. Call it while a component
 * is being set up.
 */
export function steady<T>(read: () => T): { readonly current: T } {
  let current = $state(untrack(read));
  $effect(() => {
    const next = read();
    afterPress(() => (current = next));
  });
  return {
    get current() {
      return current;
    },
  };
}
