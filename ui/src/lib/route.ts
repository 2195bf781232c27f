/** The address of the page. The frame starts a page afresh when its address changes, so these are read once. */
import { page } from '$app/state';

/** The [id] of the route. */
export function routeId(): number {
  return Number(page.params.id);
}

export function textParameter(name: string): string | null {
  return page.url.searchParams.get(name);
}

/** Null when the parameter is absent, or isn't a row id. */
export function idParameter(name: string): number | null {
  const id = Number(textParameter(name));
  return Number.isSafeInteger(id) && id > 0 ? id : null;
}
