import { errorText } from '$lib/api/call';

/** The reads under way, of every query on the page. */
let reads = 0;
let whenRead: Promise<void> = Promise.resolve();
let allRead = () => {};

function startReading() {
  if (reads++ === 0) whenRead = new Promise((resolve) => (allRead = resolve));
}

function endReading() {
  if (--reads === 0) allRead();
}

/** Whether any query is reading. */
export function reading(): boolean {
  return reads > 0;
}

/** Resolves once no query is reading: at once when none is. */
export function readsDone(): Promise<void> {
  return whenRead;
}

/** Something read from the books. A reply that a newer request has overtaken is dropped. */
class Query<Value> {
  /** Undefined until the first answer, and after a failure. It stays in place while the next answer is awaited. */
  value = $state.raw<Value>();
  error = $state('');
  loading = $state(true);

  #load: () => Promise<Value>;
  #latest = 0;

  constructor(load: () => Promise<Value>) {
    this.#load = load;
  }

  /** Never rejects. */
  reload = async (): Promise<void> => {
    const request = ++this.#latest;
    this.loading = true;
    this.error = '';
    startReading();
    try {
      const value = await this.#load();
      if (request === this.#latest) this.set(value);
    } catch (failure) {
      if (request !== this.#latest) return;
      this.value = undefined;
      this.error = errorText(failure);
      this.loading = false;
    } finally {
      endReading();
    }
  };

  /** Takes a newer answer from elsewhere, such as the result of a change. */
  set(value: Value): void {
    this.#latest++;
    this.value = value;
    this.error = '';
    this.loading = false;
  }
}

export type { Query };

/** Loads now, and again whenever state changes that `load` read before its first await. */
export function query<Value>(load: () => Promise<Value>): Query<Value> {
  const created = new Query(load);
  $effect.pre(() => void created.reload());
  return created;
}
