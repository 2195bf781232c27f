/** Long lists in the real window: how soon their first rows show, and how evenly they scroll. */
import { expect } from 'vitest';
import { test } from '../../tests/window/support/window';

const period = { from: `${new Date().getFullYear()}-01-01`, to: `${new Date().getFullYear()}-12-31` };

const postEntries = `
  const lines = [{ accountId: 37, debitCents: 100 }, { accountId: 2, creditCents: 100 }];
  const post = (n) => quorinBridge.send(JSON.stringify({
    cmd: 'post_journal_entry', args: { entry: { date: arguments[0], memo: 'Receipt ' + n, lines } } }));
  return (async () => { for (let n = 1; n <= 1000; n++) await post(n); })();`;

const timeCommand = `
  const start = performance.now();
  return quorinBridge.send(JSON.stringify(arguments[0])).then(() => performance.now() - start);`;

/** From the click in the menu to the frame after the one that drew the first row. */
const timeFirstRows = `
  const frame = () => new Promise(requestAnimationFrame);
  return (async () => {
    const start = performance.now();
    document.querySelector('nav a[href="' + arguments[0] + '"]').click();
    while (!document.querySelector('main td.amount')) await frame();
    await frame();
    return performance.now() - start;
  })();`;

const timeFrames = `
  return (async () => {
    scrollTo(0, arguments[0] * document.body.scrollHeight);
    const start = performance.now();
    for (let n = 0; n < 120; n++) {
      scrollBy(0, 60);
      await new Promise(requestAnimationFrame);
    }
    return (performance.now() - start) / 120;
  })();`;

async function median(measure: () => Promise<number>): Promise<number> {
  const times = [];
  for (let run = 0; run < 5; run++) times.push(await measure());
  return times.sort((a, b) => a - b)[2];
}

test('10,000 entries', async ({ window }) => {
  await window.openCompany();
  for (let batch = 0; batch < 10; batch++) await window.evaluate(postEntries, period.from);
  await window.goto('/');

  for (const [route, cmd] of [
    ['/journal', 'list_journal_entries'],
    ['/reports/ledger', 'general_ledger'],
  ]) {
    const command = await median(() => window.evaluate(timeCommand, { cmd, args: period }));
    const firstRows = await median(async () => {
      await window.click('Home');
      await window.waitForText('What would you like to do?');
      return window.evaluate(timeFirstRows, route);
    });
    const nearStart = await window.evaluate<number>(timeFrames, 0);
    const nearEnd = await window.evaluate<number>(timeFrames, 0.9);
    console.log(
      `${route}: command ${command.toFixed()} ms, first rows ${firstRows.toFixed()} ms; ` +
        `a frame of scrolling ${nearStart.toFixed()} ms near the start, ${nearEnd.toFixed()} ms near the end`,
    );
    expect.soft(firstRows / command).toBeLessThanOrEqual(3);
    expect.soft(nearEnd / nearStart).toBeLessThanOrEqual(1.5);
  }
});
