/**
 * A screen's first use in the real window against its next ones: the first scroll of a reconciliation worksheet, and
 * the first visit of the invoices. Each first use is had afresh in a window of its own.
 */
import { expect } from 'vitest';
import { test, type AppWindow } from '../../tests/window/support/window';

const year = new Date().getFullYear();
const launches = 5;

/** Deposits into the chequing account, each a line of its worksheet. */
const postDeposits = `
  const lines = [{ accountId: 2, debitCents: 100 }, { accountId: 25, creditCents: 100 }];
  const post = (n) => quorinBridge.send(JSON.stringify({
    cmd: 'post_journal_entry', args: { entry: { date: arguments[0], memo: 'Deposit ' + n, lines } } }));
  return (async () => { for (let n = 1; n <= arguments[1]; n++) await post(n); })();`;

/** The longest frame of a scroll down the page, past its figures, and back up. */
const longestFrame = `
  const frame = () => new Promise(requestAnimationFrame);
  return (async () => {
    scrollTo(0, 0);
    await frame();
    let last = await frame();
    let longest = 0;
    for (let n = 0; n < 40; n++) {
      scrollBy(0, n < 20 ? 60 : -60);
      const now = await frame();
      longest = Math.max(longest, now - last);
      last = now;
    }
    return longest;
  })();`;

/** From the click in the menu to the frame after the one that drew the screen's heading with its answer. */
const timeVisit = `
  const frame = () => new Promise(requestAnimationFrame);
  return (async () => {
    const start = performance.now();
    document.querySelector('nav a[href="' + arguments[0] + '"]').click();
    while (document.querySelector('main h1')?.textContent !== arguments[1] || document.querySelector('[aria-busy="true"]'))
      await frame();
    await frame();
    return performance.now() - start;
  })();`;

const median = (times: number[]) => times.sort((a, b) => a - b)[Math.floor(times.length / 2)];

/** Opens the books of the first launch in a new window, once it has settled on the home screen. */
async function relaunch(window: AppWindow, file: string): Promise<void> {
  await window.close();
  await window.open();
  await window.call('open_company', { file });
  await window.goto('/');
  await window.waitForText('What would you like to do?');
  await window.evaluate('return new Promise((done) => setTimeout(done, 1000))');
}

/** The medians over fresh windows of what each launch measures. */
async function overLaunches(window: AppWindow, file: string, measure: () => Promise<number[]>): Promise<number[]> {
  const runs: number[][] = [];
  for (let launch = 0; launch < launches; launch++) {
    await relaunch(window, file);
    runs.push(await measure());
  }
  return runs[0].map((_, figure) => median(runs.map((run) => run[figure])));
}

test('the first scroll of a reconciliation worksheet', async ({ window }) => {
  await window.openCompany();
  const { file } = (await window.call('current_company'))!;
  await window.evaluate(postDeposits, `${year}-01-15`, 80);
  await window.call('start_reconciliation', {
    accountId: 2,
    statement: { statementDate: `${year}-01-31`, statementBalanceCents: 8000 },
  });
  const [journal, first, next] = await overLaunches(window, file, async () => {
    await window.goto('/journal');
    await window.waitForText('Deposit 80');
    const journalFirst = await window.evaluate<number>(longestFrame);
    await window.goto('/reconcile/1');
    await window.waitForText('Deposit 80');
    const worksheetFirst = await window.evaluate<number>(longestFrame);
    const later = [];
    for (let run = 0; run < 3; run++) later.push(await window.evaluate<number>(longestFrame));
    return [journalFirst, worksheetFirst, median(later)];
  });
  console.log(
    `The longest frame of a first scroll: the journal's ${journal.toFixed()} ms, the worksheet's ${first.toFixed()} ms; ` +
      `of the worksheet's later scrolls ${next.toFixed()} ms`,
  );
  expect.soft(first / journal).toBeLessThanOrEqual(1.5);
});

test('the first visit of the invoices', async ({ window }) => {
  await window.openCompany(['sales']);
  const { file } = (await window.call('current_company'))!;
  const home = async () => {
    await window.click('Home');
    await window.waitForText('What would you like to do?');
  };
  const [journal, first, next] = await overLaunches(window, file, async () => {
    const journalFirst = await window.evaluate<number>(timeVisit, '/journal', 'General Journal');
    await home();
    const invoicesFirst = await window.evaluate<number>(timeVisit, '/sales', 'Invoices');
    const later = [];
    for (let run = 0; run < 3; run++) {
      await home();
      later.push(await window.evaluate<number>(timeVisit, '/sales', 'Invoices'));
    }
    return [journalFirst, invoicesFirst, median(later)];
  });
  console.log(
    `A first visit: the journal's ${journal.toFixed()} ms, the invoices' ${first.toFixed()} ms; ` +
      `later visits of the invoices ${next.toFixed()} ms`,
  );
  expect.soft(first / journal).toBeLessThanOrEqual(1.5);
});
