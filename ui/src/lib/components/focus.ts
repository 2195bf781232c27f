/** Where the focus goes when the work has moved on, so that a keyboard user carries on from there. */

const unclaimed = () => !document.activeElement || document.activeElement === document.body;

function focusOn(element: HTMLElement) {
  element.tabIndex = -1;
  element.focus({ preventScroll: true });
}

/**
 * The page's heading takes the focus; with `unlessTaken`, only while no control has it. A page that is still loading
 * its record is given the heading once it shows.
 */
export function focusHeading(unlessTaken = true): void {
  const main = document.querySelector('main');
  if (!main || (unlessTaken && !unclaimed())) return;
  const heading = main.querySelector<HTMLElement>('h1');
  if (heading) return focusOn(heading);
  const observer = new MutationObserver(() => {
    const shown = main.querySelector<HTMLElement>('h1');
    if (!shown) return;
    observer.disconnect();
    if (!unlessTaken || unclaimed()) focusOn(shown);
  });
  observer.observe(main, { childList: true, subtree: true });
  setTimeout(() => observer.disconnect(), 5000);
}

/** Takes the cursor to the first control that `selector` finds shown as wrong; false when there is none. */
export function focusFirstWrong(selector = 'main [aria-invalid=true]'): boolean {
  const wrong = document.querySelector<HTMLElement>(selector);
  if (!wrong) return false;
  wrong.scrollIntoView({ block: 'center' });
  wrong.focus({ preventScroll: true });
  return true;
}
