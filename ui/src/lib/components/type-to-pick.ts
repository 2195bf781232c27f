/**
 * `{@attach typeToPick}` on a select of accounts, contacts or items: typing a number or part of a name picks the first
 * option that matches (by its start, then by the start of a word, then anywhere), and shows what was typed. Text that
 * matches nothing picks nothing, where the browser's own search would have picked the nearest option.
 */

/** The option to pick for what was typed, or -1. */
export function matchingOption(labels: (string | null)[], typed: string): number {
  const wanted = typed.trim().toLocaleLowerCase('en-CA');
  if (!wanted) return -1;
  const texts = labels.map((label) => label?.toLocaleLowerCase('en-CA') ?? null);
  const tests = [
    (text: string) => text.startsWith(wanted),
    (text: string) => text.split(/[\s·(/&-]+/).some((word) => word.startsWith(wanted)),
    (text: string) => text.includes(wanted),
  ];
  for (const test of tests) {
    const found = texts.findIndex((text) => text !== null && test(text));
    if (found >= 0) return found;
  }
  return -1;
}

const pause = 1500;

export function typeToPick(select: HTMLSelectElement): () => void {
  let typed = '';
  /** What was picked before the typing began, and comes back while the typing matches nothing. */
  let before = -1;
  let timer: ReturnType<typeof setTimeout> | undefined;
  const shown = document.createElement('span');
  shown.className = 'typed-pick';
  shown.setAttribute('role', 'status');

  function end() {
    typed = '';
    shown.remove();
  }

  function show(found: boolean) {
    shown.textContent = found ? typed : `${typed}: nothing matches`;
    shown.classList.toggle('unmatched', !found);
    const box = select.getBoundingClientRect();
    shown.style.left = `${box.left}px`;
    shown.style.top = `${box.bottom + 2}px`;
    if (!shown.isConnected) document.body.append(shown);
  }

  function keydown(event: KeyboardEvent) {
    if (event.ctrlKey || event.metaKey || event.altKey) return;
    if (event.key === 'Escape' || event.key === 'Tab' || event.key === 'Enter') return end();
    const typing = event.key.length === 1 && (event.key !== ' ' || typed !== '');
    if (!typing && !(event.key === 'Backspace' && typed)) return;
    event.preventDefault();
    if (!typed) before = select.selectedIndex;
    typed = event.key === 'Backspace' ? typed.slice(0, -1) : typed + event.key;
    clearTimeout(timer);
    timer = setTimeout(end, pause);
    if (!typed) {
      pick(before);
      return end();
    }
    const options = [...select.options];
    const found = matchingOption(
      options.map((option) => (option.disabled || option.value === '' ? null : option.label)),
      typed,
    );
    show(found >= 0);
    pick(found >= 0 ? found : before);
  }

  function pick(index: number) {
    if (index === select.selectedIndex) return;
    select.selectedIndex = index;
    select.dispatchEvent(new Event('input', { bubbles: true }));
    select.dispatchEvent(new Event('change', { bubbles: true }));
  }

  // The browser's own search acts on the character that the key makes, whether or not the key was taken.
  const keypress = (event: KeyboardEvent) => (event.key !== ' ' || typed !== '') && event.preventDefault();

  select.addEventListener('keydown', keydown);
  select.addEventListener('keypress', keypress);
  select.addEventListener('blur', end);
  return () => {
    clearTimeout(timer);
    end();
    select.removeEventListener('keydown', keydown);
    select.removeEventListener('keypress', keypress);
    select.removeEventListener('blur', end);
  };
}
