/** How long the chooser takes to show, against the window with nothing in it. */
import { expect } from 'vitest';
import { test } from '../../tests/window/support/window';

/**
 * Both err against us. The empty page is counted as painted the moment its few bytes have arrived, and the chooser
 * only a frame after the driver has found it.
 */
const readTimes = `
  const frame = () => new Promise(requestAnimationFrame);
  return (async () => {
    while (!document.querySelector('main input')) await frame();
    await frame();
    return { empty: performance.timeOrigin + performance.getEntriesByType('navigation')[0].responseEnd, chooser: Date.now() };
  })();`;

test('start-up', async ({ window }) => {
  const runs = [];
  for (let run = 0; run < 7; run++) {
    await window.close();
    const launched = Date.now();
    await window.open();
    const { empty, chooser } = await window.evaluate<{ empty: number; chooser: number }>(readTimes);
    runs.push({ empty: empty - launched, chooser: chooser - launched });
  }
  const { empty, chooser } = runs.sort((a, b) => a.chooser / a.empty - b.chooser / b.empty)[3];
  console.log(`From launch: an empty page ${empty.toFixed()} ms, the chooser ${chooser.toFixed()} ms`);
  expect(chooser / empty).toBeLessThanOrEqual(2);
});
