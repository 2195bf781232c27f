import { SvelteSet } from 'svelte/reactivity';

/** Knows which parts of a long table are near the screen, and how much room to leave for the others. */
export class NearParts {
  #near = new SvelteSet<number>();
  #watched = new Map<Element, { part: number; rowCount: () => number }>();
  /** Of the parts that have been drawn, so that nothing moves when they are put away. */
  #rowHeights = new Map<number, number>();
  #usualRowHeight = $state<number>();
  #observer = new IntersectionObserver((sightings) => sightings.forEach((sighting) => this.#see(sighting)), {
    rootMargin: '1500px',
  });

  isNear(part: number): boolean {
    return this.#near.has(part);
  }

  height(part: number, rowCount: number): number {
    return rowCount * (this.#rowHeights.get(part) ?? this.#usualRowHeight ?? 36);
  }

  watch(body: Element, part: number, rowCount: () => number): () => void {
    this.#watched.set(body, { part, rowCount });
    this.#observer.observe(body);
    return () => {
      this.#observer.unobserve(body);
      this.#watched.delete(body);
    };
  }

  #see({ target, isIntersecting, boundingClientRect }: IntersectionObserverEntry): void {
    const watched = this.#watched.get(target);
    if (!watched) return;
    if (!target.querySelector(':scope > [aria-hidden]')) {
      const rowHeight = boundingClientRect.height / watched.rowCount();
      this.#rowHeights.set(watched.part, rowHeight);
      this.#usualRowHeight ??= rowHeight;
    }
    // What is being typed in stays, however far it is scrolled away.
    if (isIntersecting || target.contains(document.activeElement)) this.#near.add(watched.part);
    else this.#near.delete(watched.part);
  }
}
