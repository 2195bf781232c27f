/** Copies text, and says "Copied" on the button that did it for a moment afterwards. */
const shownFor = 2000;

export function clipboard() {
  /** What was copied last, while it is still said; the empty string when nothing is. */
  let copied = $state('');
  let timer: ReturnType<typeof setTimeout>;

  return {
    get copied() {
      return copied;
    },
    /** Works inside a click only, where the window lets the page write the clipboard. */
    async copy(text: string, what = 'text') {
      copied = '';
      await navigator.clipboard.writeText(text);
      copied = what;
      clearTimeout(timer);
      timer = setTimeout(() => (copied = ''), shownFor);
    },
    forget() {
      clearTimeout(timer);
      copied = '';
    },
  };
}
