import { expect, test } from 'vitest';
import { instalmentDates } from './returns';

test.each([
  ['2025-01-01', '2025-12-31', '2025-02-01', '2026-01-31'],
  ['2024-04-01', '2025-03-31', '2024-05-01', '2025-04-30'],
  ['2025-12-01', '2025-12-31', '2026-01-01', '2026-01-31'],
  ['2023-03-01', '2024-02-29', '2023-04-01', '2024-03-31'],
])('the instalments of %s to %s are those paid from %s to %s', (start, end, from, to) => {
  expect(instalmentDates({ start, end })).toEqual({ from, to });
});
