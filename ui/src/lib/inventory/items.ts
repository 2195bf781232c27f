/** "BT-100 · Hiking boots", or the name alone when there is no code. */
export function itemLabel(sku: string | null, name: string): string {
  return sku ? `${sku} · ${name}` : name;
}
