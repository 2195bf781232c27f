export interface Address {
  addressLine1: string | null;
  addressLine2: string | null;
  city: string | null;
  province: string | null;
  postalCode: string | null;
}

/** As on an envelope, without the lines that are blank. */
export function addressLines(address: Address): string[] {
  const place = [address.city, address.province].filter(Boolean).join(', ');
  const lastLine = [place, address.postalCode].filter(Boolean).join(' ');
  return [address.addressLine1, address.addressLine2, lastLine].filter((line): line is string => Boolean(line));
}
