/** Rows are drawn and put away this many at a time. */
export const partSize = 20;

/** How far beyond the screen rows are drawn, in pixels. */
const margin = 800;

/** Knows which parts of a long table are near the screen, and how much room to leave for the others. */
export class NearParts {
  first = $state(0);
  /** One past the last. */
  end = $state(0);

  #rowCount: () => number;
  #usualRowHeight = $state(34);
  /** Of the parts that have been drawn, so that nothing moves when they are put away. */
  #rowHeights = new Map<number, number>();

  constructor(rowCount: () => number, partsAtFirst: number) {
    this.end = partsAtFirst;
    this.#rowCount = rowCount;
  }

  get count(): number {
    return Math.ceil(this.#rowCount() / partSize);
  }

  /** The height of the parts from `first` up to `end`. */
  room(first: number, end: number): number {
    let height = 0;
    for (let part = first; part < Math.min(end, this.count); part++) {
      height += this.#rowsIn(part) * (this.#rowHeights.get(part) ?? this.#usualRowHeight);
    }
    return height;
  }

  /** Each part that is drawn is a `<tbody>` with its number in `data-part`. */
  follow(table: HTMLTableElement): void {
    for (const body of table.querySelectorAll<HTMLElement>(':scope > [data-part]')) {
      const part = Number(body.dataset.part);
      this.#rowHeights.set(part, body.getBoundingClientRect().height / this.#rowsIn(part));
      // Only while the top is drawn: a new estimate for the rows above would move the page.
      if (part === 0) this.#usualRowHeight = this.#rowHeights.get(part)!;
    }

    let top = table.tHead!.getBoundingClientRect().bottom;
    let first = 0;
    let end = 0;
    while (end < this.count && top < innerHeight + margin) {
      top += this.room(end, end + 1);
      end++;
      if (top < -margin) first = end;
    }
    this.first = first;
    this.end = end;
  }

  #rowsIn(part: number): number {
    return Math.min(partSize, this.#rowCount() - part * partSize);
  }
}
