/** `{@attach autofocus}` puts the cursor in a form's first control, once the router has finished moving the focus. */
export function autofocus(control: HTMLElement): () => void {
  const timer = setTimeout(() => {
    if (!document.activeElement?.matches('input, select, textarea')) control.focus({ preventScroll: true });
  });
  return () => clearTimeout(timer);
}
