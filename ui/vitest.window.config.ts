import path from 'node:path';
import { defineConfig } from 'vitest/config';

export default defineConfig({
  resolve: { alias: { $lib: path.resolve(import.meta.dirname, 'src/lib') } },
  test: {
    dir: '../tests/window',
    maxWorkers: 3,
    testTimeout: 120_000,
    expect: { poll: { timeout: 20_000, interval: 100 } },
  },
});
