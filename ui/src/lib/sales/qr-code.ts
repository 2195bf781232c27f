import { encode } from 'uqr';

/** An SVG path of the dark modules, one unit each, without a margin. Null for a text too long for any QR code. */
export function qrCode(text: string): { size: number; path: string } | null {
  try {
    const { size, data } = encode(text, { ecc: 'M', border: 0 });
    const squares = data.flatMap((row, y) => row.map((dark, x) => (dark ? `M${x} ${y}h1v1h-1z` : '')));
    return { size, path: squares.join('') };
  } catch {
    return null;
  }
}
