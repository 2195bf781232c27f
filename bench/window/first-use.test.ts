/**
 * A screen's first use in the real window against its later ones: the first scroll of the journal and of a
 * reconciliation worksheet, and the first visit of the journal and of the invoices. A first use is had once in a
 * window, so each launch is a fresh window, and each figure the median over the launches.
 */
import { expect } from 'vitest';
import { test, type AppWindow } from '../../tests/window/support/window';

const year = new Date().getFullYear();
const launches = 5;
/** A first use may cost this many times the later ones. */
const limit = 1.5;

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

const median = (times: number[]) => [...times].sort((a, b) => a - b)[Math.floor(times.length / 2)];

/** Lets the window rest for a second, as a user's does between one use and the next, so that every use starts alike. */
const settle = (window: AppWindow) => window.evaluate('return new Promise((done) => setTimeout(done, 1000))');

/** Opens the books of the first launch in a new window, on the home screen. */
async function relaunch(window: AppWindow, file: string): Promise<void> {
  await window.close();
  await window.open();
  await window.call('open_company', { file });
  await window.goto('/');
  await window.waitForText('What would you like to do?');
}

type Uses = Record<string, { first: number; later: number }>;

/** Over fresh windows, the median of each screen's first use and of the median of its later ones. */
async function overLaunches(window: AppWindow, file: string, measure: () => Promise<Uses>): Promise<Uses> {
  const runs: Uses[] = [];
  for (let launch = 0; launch < launches; launch++) {
    await relaunch(window, file);
    runs.push(await measure());
  }
  return Object.fromEntries(
    Object.keys(runs[0]).map((screen) => [
      screen,
      { first: median(runs.map((run) => run[screen].first)), later: median(runs.map((run) => run[screen].later)) },
    ]),
  );
}

/** The first use, and the median of three more, each after the same rest. */
async function firstAndLater(window: AppWindow, use: () => Promise<number>, between = async () => {}) {
  await settle(window);
  const first = await use();
  const later = [];
  for (let run = 0; run < 3; run++) {
    await between();
    await settle(window);
    later.push(await use());
  }
  return { first, later: median(later) };
}

function report(what: string, uses: Uses): void {
  for (const [screen, { first, later }] of Object.entries(uses)) {
    console.log(`${what} of ${screen}: first ${first.toFixed()} ms, later ${later.toFixed()} ms`);
    expect.soft(first / later, `${what} of ${screen}`).toBeLessThanOrEqual(limit);
  }
}

test('the first scroll of the journal and of a reconciliation worksheet', async ({ window }) => {
  await window.openCompany();
  const { file } = (await window.call('current_company'))!;
  await window.evaluate(postDeposits, `${year}-01-15`, 80);
  await window.call('start_reconciliation', {
    accountId: 2,
    statement: { statementDate: `${year}-01-31`, statementBalanceCents: 8000 },
  });
  const scroll = () => window.evaluate<number>(longestFrame);
  const uses = await overLaunches(window, file, async () => {
    await window.goto('/journal');
    await window.waitForText('Deposit 80');
    const journal = await firstAndLater(window, scroll);
    await window.goto('/reconcile/1');
    await window.waitForText('Deposit 80');
    return { 'the journal': journal, 'the worksheet': await firstAndLater(window, scroll) };
  });
  report('The longest frame of a scroll', uses);
});

test('the first visit of the journal and of the invoices', async ({ window }) => {
  await window.openCompany(['sales']);
  const { file } = (await window.call('current_company'))!;
  const home = async () => {
    await window.click('Home');
    await window.waitForText('What would you like to do?');
  };
  const visit = (route: string, heading: string) => () => window.evaluate<number>(timeVisit, route, heading);
  const uses = await overLaunches(window, file, async () => {
    const journal = await firstAndLater(window, visit('/journal', 'General Journal'), home);
    await home();
    return { 'the journal': journal, 'the invoices': await firstAndLater(window, visit('/sales', 'Invoices'), home) };
  });
  report('A visit', uses);
});
