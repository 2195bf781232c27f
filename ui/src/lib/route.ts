/** The address of the page. The frame starts a page afresh when its address changes, so these are read once. */
import { page } from '$app/state';

/** Null when the text isn't a row id. */
function rowId(text: string | null | undefined): number | null {
  const id = Number(text ?? '');
  return Number.isSafeInteger(id) && id > 0 ? id : null;
}

/**
 * The [id] of the route. An address whose id is no row id, such as /reconcile/None, asks for row 0, which no record
 * has, so that its page says in the books' own words that the record wasn't found, as for an id that was deleted.
 */
export function routeId(): number {
  return rowId(page.params.id) ?? 0;
}

export function textParameter(name: string): string | null {
  return page.url.searchParams.get(name);
}

/** Null when the parameter is absent, or isn't a row id. */
export function idParameter(name: string): number | null {
  return rowId(textParameter(name));
}
