/** The built front end in Chromium, talking to the real back end. Only the desktop's dialogs are stood in for. */
import type { Arguments, CommandName, Result } from '$lib/api/call';
import type { CompanyDetails } from '$lib/api/generated/companies';
import type { Module } from '$lib/api/generated/modules';
import type { FileDialogOptions } from '$lib/api/shell';
import { test as base, expect, type Locator, type Page } from '@playwright/test';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { featureModules } from '../../src/lib/company/modules';
import { Driver } from './driver';
import { StandIn } from './stand-in';

/** What the page believes the date to be. */
export const today = '2026-06-15';

const build = path.resolve(import.meta.dirname, '../../build');

export class App {
  readonly home = mkdtempSync(path.join(tmpdir(), 'quorin-'));
  /** The questions that the page has asked in a native dialog. */
  readonly questions: string[] = [];
  /** How those questions are answered. */
  confirms = true;
  /** What the next file dialogs return, in turn. Without any, they are cancelled. */
  readonly chosenFiles: string[] = [];
  /** The file dialogs that the page has opened. */
  readonly fileDialogs: FileDialogOptions[] = [];
  /** Whether the desktop has a mail program, and the messages that it has been given. */
  hasMailProgram = true;
  readonly mails: string[] = [];
  /** The desktop's double-click time, in milliseconds, where a test sets one: GTK's default otherwise. */
  doubleClickTime: number | undefined;

  #driver: Driver;
  #holds = new Map<string, Promise<void>>();
  /** The page's requests to the books that are still awaiting their reply. */
  #awaiting = 0;

  constructor(standInAddress = 'http://127.0.0.1:1') {
    this.#driver = new Driver(this.home, ['--memory-secrets', `--stand-in=${standInAddress}`]);
  }

  /** Runs a command behind the page's back, to set a test up or to check the books. */
  async call<Name extends CommandName>(cmd: Name, args?: Arguments<Name>): Promise<Result<Name>> {
    const reply = JSON.parse(await this.#driver.send(JSON.stringify({ cmd, args })));
    if ('error' in reply) throw new Error(`${cmd} was refused: ${reply.error}`);
    return reply.ok;
  }

  /** Creates and opens a company that is past its setup questions, with every module on unless told otherwise. */
  async openCompany({ modules, ...details }: Partial<CompanyDetails> & { modules?: Module[] } = {}): Promise<void> {
    const { file } = await this.call('create_company', {
      name: details.name ?? 'Acme Ltd.',
      fiscalYearStartMonth: 1,
      modules: modules ?? featureModules.map(({ key }) => key),
    });
    const company = await this.call('open_company', { file });
    await this.call('update_company_details', { details: { ...company, ...details } });
    await this.call('finish_setup');
  }

  async account(number: string): Promise<number> {
    return (await this.call('list_accounts')).find((account) => account.number === number)!.id;
  }

  /** Posts a two-line entry between two account numbers. */
  async transfer(date: string, debited: string, credited: string, cents: number, memo = ''): Promise<number> {
    const lines = [
      { accountId: await this.account(debited), description: '', debitCents: cents, creditCents: 0 },
      { accountId: await this.account(credited), description: '', debitCents: 0, creditCents: cents },
    ];
    return this.call('post_journal_entry', { entry: { date, memo, lines } });
  }

  /** Debits less credits by account number, as the trial balance has them. */
  async balances(asOf = '2026-12-31'): Promise<Record<string, number>> {
    const { lines } = await this.call('trial_balance', { asOf });
    return Object.fromEntries(lines.map((line) => [line.number, line.debitCents - line.creditCents]));
  }

  /** Keeps the page waiting for its next reply to the command, until the returned function is called. */
  holdReply(cmd: CommandName): () => void {
    let release!: () => void;
    this.#holds.set(cmd, new Promise((resolve) => (release = resolve)));
    return release;
  }

  /**
   * Waits as a person does who looks before pressing: until every reply the page asked the books for has come and been
   * drawn. A press that comes sooner, the instant after a change, rightly does nothing while what the change reads may
   * still change the page.
   */
  async drawn(page: Page): Promise<void> {
    await expect.poll(() => this.#awaiting).toBe(0);
    await nextFrame(page);
  }

  async attach(page: Page): Promise<void> {
    await page.clock.setFixedTime(`${today}T15:00:00Z`);
    await page.exposeFunction('quorinSend', (request: string) => this.#answer(request));
    await page.addInitScript('window.quorinBridge = { send: (request) => window.quorinSend(request) }');
    await page.route('https://app.localhost/**', (route) => {
      const file = path.join(build, new URL(route.request().url()).pathname);
      return route.fulfill({ path: path.extname(file) && existsSync(file) ? file : path.join(build, 'index.html') });
    });
  }

  async stop(): Promise<void> {
    await this.#driver.stop();
    rmSync(this.home, { recursive: true, force: true });
  }

  async #answer(request: string): Promise<string> {
    const { cmd, args } = JSON.parse(request);
    switch (cmd) {
      case 'plugin:app|version':
        return JSON.stringify({ ok: '1.2.3' });
      case 'plugin:dialog|open':
      case 'plugin:dialog|save':
        this.fileDialogs.push(args.options);
        return JSON.stringify({ ok: this.chosenFiles.shift() ?? null });
      case 'plugin:mail|compose':
        if (this.hasMailProgram) this.mails.push(args.link);
        return JSON.stringify({ ok: this.hasMailProgram });
      case 'plugin:dialog|message':
        this.questions.push(args.message);
        return JSON.stringify({ ok: this.confirms ? args.buttons.ok : args.buttons.cancel });
      case 'plugin:app|double_click_time':
        if (this.doubleClickTime !== undefined) return JSON.stringify({ ok: this.doubleClickTime });
    }
    const hold = this.#holds.get(cmd);
    this.#holds.delete(cmd);
    this.#awaiting++;
    try {
      const [reply] = await Promise.all([this.#driver.send(request), hold]);
      return reply;
    } finally {
      this.#awaiting--;
    }
  }
}

/** A test also fails when the page throws or logs an error. */
export const test = base.extend<{ app: App; services: StandIn }>({
  services: ({}, use) => {
    const services = new StandIn();
    return use(services).finally(() => services.stop());
  },
  app: async ({ page, services }, use) => {
    const errors: string[] = [];
    page.on('pageerror', (error) => errors.push(error.stack ?? String(error)));
    page.on('console', (message) => message.type() === 'error' && errors.push(message.text()));
    const app = new App(await services.start());
    await app.attach(page);
    await use(app);
    await app.stop();
    expect(errors).toEqual([]);
  },
});

export { expect };

/** Once the page has drawn a frame, and run what it set going meanwhile. */
function nextFrame(page: Page): Promise<unknown> {
  return page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve))));
}

/**
 * Chooses in an account, contact or item picker as a user does: types a number or part of a name, then Enter, and sees
 * the choice drawn before going on, as a press that came sooner would rightly do nothing.
 */
export async function choose(picker: Locator, typed: string): Promise<void> {
  await picker.fill(typed);
  await picker.press('Enter');
  await nextFrame(picker.page());
}
