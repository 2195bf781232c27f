import adapter from '@sveltejs/adapter-static';

/** @type {import('@sveltejs/kit').Config} */
export default {
  compilerOptions: { runes: true, warningFilter: (warning) => !warning.filename?.includes('.svelte-kit/') },
  kit: {
    adapter: adapter({ fallback: 'index.html' }),
    paths: { relative: false },
    // A fixed name keeps the build the same from one run to the next.
    version: { name: 'embedded' },
    typescript: {
      config: (config) => {
        config.include.push('../*.config.ts', '../pictures/*.ts', '../../tests/window/**/*.ts');
        config.compilerOptions.paths.vitest = ['../node_modules/vitest'];
      },
    },
  },
};
