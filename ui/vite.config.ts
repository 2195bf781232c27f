import { sveltekit } from '@sveltejs/kit/vite';
import { defineConfig } from 'vitest/config';

export default defineConfig({
  plugins: [sveltekit()],
  build: { reportCompressedSize: false, rolldownOptions: { checks: { bundlerTimings: false } } },
  test: { include: ['src/**/*.test.ts'] },
});
