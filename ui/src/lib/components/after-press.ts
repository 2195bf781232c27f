/**
 * Runs work that changes the layout once any press of the pointer is over. A field that says what is wrong with it as
 * it loses the focus would otherwise push the button being pressed from under the pointer, and the click would miss.
 */
let pressed = false;
let waiting: (() => void)[] = [];

function release() {
  pressed = false;
  // After the click that the release makes.
  setTimeout(() => {
    const ready = waiting;
    waiting = [];
    for (const work of ready) work();
  });
}

if (typeof window !== 'undefined') {
  window.addEventListener('pointerdown', () => (pressed = true), true);
  window.addEventListener('pointerup', release, true);
  window.addEventListener('pointercancel', release, true);
}

export function afterPress(work: () => void): void {
  if (pressed) waiting.push(work);
  else setTimeout(work);
}

/** Whether a press of the pointer is under way. */
export function pressing(): boolean {
  return pressed;
}
