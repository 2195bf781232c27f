/** The real program in its real window, driven through WebKit's WebDriver server. */
import { once } from 'node:events';
import { mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer, type AddressInfo } from 'node:net';
import path from 'node:path';
import { setTimeout as pause } from 'node:timers/promises';
import { expect, test as base } from 'vitest';
import type { Arguments, CommandName, Result } from '../../../ui/src/lib/api/call';
import { Desktop } from './desktop';

export const program = path.resolve(import.meta.dirname, '../../../build/quorin-accounting');

async function freePort(): Promise<number> {
  const server = createServer().listen(0, '127.0.0.1');
  await once(server, 'listening');
  const { port } = server.address() as AddressInfo;
  await once(server.close(), 'close');
  return port;
}

export class AppWindow {
  #server = '';
  #session = '';
  #window = '';

  constructor(readonly desktop: Desktop) {}

  /** Where window.print() writes, under the name that the print dialog would suggest. */
  get #printed(): string {
    return path.join(this.desktop.home, 'printed');
  }

  /** With `printDialog`, window.print() opens the print dialog, as it does for a user, rather than writing a PDF. */
  async open(binary = program, { printDialog = false } = {}): Promise<void> {
    if (!this.#server) {
      const port = await freePort();
      this.desktop.spawn('WebKitWebDriver', [`--port=${port}`]).stdout!.resume();
      this.#server = `http://127.0.0.1:${port}`;
      await expect.poll(async () => (await fetch(`${this.#server}/status`)).ok).toBe(true);
    }
    const options = { binary, args: ['--automation', ...(printDialog ? [] : [`--print-to=${this.#printed}`])] };
    const alwaysMatch = { 'webkitgtk:browserOptions': options, timeouts: { implicit: 20_000 } };
    const { sessionId } = await this.#request('POST', '/session', { capabilities: { alwaysMatch } });
    this.#session = `/session/${sessionId}`;
    await this.#find('//main');
  }

  async close(): Promise<void> {
    const session = this.#session;
    this.#session = '';
    this.#window = '';
    await this.#request('DELETE', session);
  }

  /** Runs a function body in the page. `arguments` holds the values, and a returned promise is waited for. */
  evaluate<Value>(script: string, ...args: unknown[]): Promise<Value> {
    return this.#request('POST', '/execute/sync', { script, args });
  }

  /** The reply as the page gets it, for any command, the shell's own included. */
  async send(cmd: string, args: unknown = {}): Promise<{ ok?: unknown; error?: string }> {
    return JSON.parse(await this.evaluate('return quorinBridge.send(arguments[0])', JSON.stringify({ cmd, args })));
  }

  async call<Name extends CommandName>(cmd: Name, args?: Arguments<Name>): Promise<Result<Name>> {
    const reply = await this.send(cmd, args);
    if (reply.error !== undefined) throw new Error(`${cmd} was refused: ${reply.error}`);
    return reply.ok as Result<Name>;
  }

  /** Creates and opens a company that is past its setup questions. The page sees it at the next `goto`. */
  async openCompany(modules: string[] = []): Promise<void> {
    const { file } = await this.call('create_company', { name: 'Acme Ltd.', fiscalYearStartMonth: 1, modules });
    await this.call('open_company', { file });
    await this.call('finish_setup');
  }

  async goto(route: string): Promise<void> {
    await this.#request('POST', '/url', { url: `app://localhost${route}` });
    await this.#find('//main');
  }

  async click(text: string): Promise<void> {
    await this.#request(
      'POST',
      `${await this.#find(`//*[self::button or self::a][contains(., "${text}")]`)}/click`,
      {},
    );
  }

  /** Replaces what a labelled text field holds. */
  async fill(label: string, text: string): Promise<void> {
    const field = await this.#find(labelled(label));
    await this.#request('POST', `${field}/clear`, {});
    await this.#request('POST', `${field}/value`, { text });
  }

  /** Gives the file to the page's file input. */
  async upload(file: string): Promise<void> {
    await this.#request('POST', `${await this.#find('//input[@type="file"]')}/value`, { text: file });
  }

  /** Chooses in an account, contact or item picker as a user does: types a number or part of a name, then Enter. */
  async choose(label: string, typed: string): Promise<void> {
    const picker = await this.#find(labelled(label));
    await this.#request('POST', `${picker}/clear`, {});
    await this.#request('POST', `${picker}/value`, { text: `${typed}\uE007` });
  }

  /** Clicks into a box, found by its label or its `aria-label`, with the real mouse. */
  async clickBox(label: string): Promise<void> {
    const id = await this.evaluate<string>(
      `const label = [...document.querySelectorAll('label')].find((label) => label.textContent.trim() === arguments[0]);
       return label?.htmlFor ?? ''`,
      label,
    );
    await this.mouseClick(id ? `[id="${id}"]` : `[aria-label="${label}"]`);
  }

  /** Clicks into a box and types over what it holds, and waits until the window has taken every key. */
  async typeOver(label: string, text: string): Promise<void> {
    await this.clickBox(label);
    await this.press('ctrl+a');
    await this.type(text);
    await expect.poll(() => this.shown(label), { message: label }).toBe(text);
  }

  /** What a box, found by its label or its `aria-label`, shows. */
  async shown(label: string): Promise<string> {
    return this.evaluate<string>(
      `const label = [...document.querySelectorAll('label')].find((label) => label.textContent.trim() === arguments[0]);
       const box = label ? document.getElementById(label.htmlFor)
         : document.querySelector('[aria-label="' + arguments[0] + '"]');
       return box?.value ?? ''`,
      label,
    );
  }

  /** The program's own window, as the window manager knows it. */
  async #windowId(): Promise<string> {
    this.#window ||= await this.desktop.findWindow('--name', '^Quorin Accounting$');
    return this.#window;
  }

  /**
   * Presses and releases the real mouse button over the middle of the element that the CSS selector finds (the
   * first that is shown, or the one whose text is `text`), as a user does. Returns where, in the page.
   */
  async mouseClick(selector: string, text?: string): Promise<{ x: number; y: number }> {
    const point = await this.whereIs(selector, text);
    await this.mouse(point, 'click', '1');
    return point;
  }

  /** Moves the real mouse to a point of the page, then does what xdotool is told, such as `mousedown 1`. */
  async mouse({ x, y }: { x: number; y: number }, ...then: string[]): Promise<void> {
    await this.desktop.run('xdotool', ...(await this.#moveTo({ x, y })), ...then);
  }

  /** Where the pointer was last moved to, since xdotool waits in vain for a move to where the pointer already is. */
  #pointer = '';

  async #moveTo({ x, y }: { x: number; y: number }): Promise<string[]> {
    const id = await this.#windowId();
    const at = `${x},${y}`;
    if (at === this.#pointer) return [];
    this.#pointer = at;
    return ['mousemove', '--window', id, '--sync', String(x), String(y)];
  }

  /** Sets the size of the page's window, as a user who drags its edges does, and waits until the page has it. */
  async resize(width: number, height: number): Promise<void> {
    const size = () => this.evaluate<number[]>('return [innerWidth, innerHeight]');
    // xdotool would wait for a change that never comes.
    if ((await size()).join() === [width, height].join()) return;
    this.#pointer = '';
    await this.desktop.run('xdotool', 'windowsize', '--sync', await this.#windowId(), String(width), String(height));
    await expect.poll(size).toEqual([width, height]);
  }

  /** Clicks at each point in turn, as quickly as a hand that knows where it is going: in one run of xdotool. */
  async clickEach(...points: { x: number; y: number }[]): Promise<void> {
    const moves: string[] = [];
    for (const point of points) moves.push(...(await this.#moveTo(point)), 'click', '1');
    await this.desktop.run('xdotool', ...moves);
  }

  /** Lets go of the mouse button where the pointer is, after a `mousedown`. */
  async release(): Promise<void> {
    await this.desktop.run('xdotool', 'mouseup', '1');
  }

  /**
   * The middle of an element in the page, in the page's pixels, once it is shown and takes a click: one that says it
   * isn't ready yet (`aria-disabled`), such as a question still coming into view, is waited for.
   */
  async whereIs(selector: string, text?: string): Promise<{ x: number; y: number }> {
    const find = `const shown = [...document.querySelectorAll(arguments[0])].filter((element) => element.checkVisibility()
        && !element.closest('[aria-disabled=true]')
        && (arguments[1] === null || element.textContent.trim().startsWith(arguments[1])));
      if (!shown.length) return null;
      const box = shown[0].getBoundingClientRect();
      return { x: Math.round(box.left + box.width / 2), y: Math.round(box.top + box.height / 2) };`;
    let point: { x: number; y: number } | null = null;
    await expect.poll(async () => (point = await this.evaluate(find, selector, text ?? null))).not.toBeNull();
    return point!;
  }

  /** Presses keys on the real keyboard, in xdotool's names: `Tab`, `ctrl+Return`. */
  async press(...keys: string[]): Promise<void> {
    await this.desktop.run('xdotool', 'windowactivate', '--sync', await this.#windowId());
    await this.desktop.run('xdotool', 'key', '--clearmodifiers', ...keys);
  }

  /** Types on the real keyboard into whatever has the focus. */
  async type(text: string): Promise<void> {
    await this.desktop.run('xdotool', 'windowactivate', '--sync', await this.#windowId());
    await this.desktop.run('xdotool', 'type', '--delay', '20', text);
  }

  /** The desktop's double-click time, as the program reads it. */
  async doubleClickTime(): Promise<number> {
    return Number((await this.send('plugin:app|double_click_time')).ok);
  }

  /**
   * Waits out the desktop's double-click time, as a user who reads what a press has just shown does before pressing
   * again: a press sooner is taken for the second of a double click, and does nothing.
   */
  async takeIn(): Promise<void> {
    await pause((await this.doubleClickTime()) + 100);
  }

  async waitForText(text: string): Promise<void> {
    await expect.poll(() => this.evaluate('return document.body.innerText')).toContain(text);
  }

  /** What is shown `depth` frames down, taking the first frame at each level. */
  async textOfFrame(depth: number): Promise<string> {
    try {
      for (let level = 0; level < depth; level++) await this.#request('POST', '/frame', { id: 0 });
      return await this.evaluate('return document.body.innerText');
    } finally {
      await this.#request('POST', '/frame', { id: null });
    }
  }

  async screenshot(file: string): Promise<void> {
    writeFileSync(file, await this.#request('GET', '/screenshot'), 'base64');
  }

  /** Prints the page. The file lasts until the next print, or the end of the test. */
  async print(): Promise<{ file: string; pages: string[] }> {
    rmSync(this.#printed, { recursive: true, force: true });
    mkdirSync(this.#printed);
    await this.evaluate('return document.fonts.ready.then(() => void setTimeout(print))');
    // The print is written beside its file and renamed over it once whole.
    const written = () =>
      readdirSync(this.#printed)
        .filter((name) => !name.endsWith('.partial'))
        .map((name) => path.join(this.#printed, name));
    await expect.poll(() => written().some((file) => readFileSync(file, 'latin1').includes('%%EOF'))).toBe(true);
    const [file] = written();
    const text = await this.desktop.run('pdftotext', '-layout', file, '-');
    return { file, pages: text.split('\f') };
  }

  async #find(xpath: string): Promise<string> {
    const element = await this.#request('POST', '/element', { using: 'xpath', value: xpath });
    return `/element/${Object.values(element)[0]}`;
  }

  async #request(method: string, endpoint: string, body?: object) {
    const response = await fetch(this.#server + this.#session + endpoint, { method, body: JSON.stringify(body) });
    const { value } = await response.json();
    if (!response.ok) throw new Error(`${value.error}: ${value.message} ${JSON.stringify(body)?.slice(0, 200)}`);
    return value;
  }
}

function labelled(label: string): string {
  return `//*[@aria-label="${label}" or @id=//label[normalize-space()="${label}"]/@for]`;
}

export const test = base.extend<{ desktop: Desktop; window: AppWindow }>({
  desktop: async ({}, use) => {
    const desktop = new Desktop();
    await desktop.start();
    await use(desktop);
    desktop.stop();
  },
  window: async ({ desktop }, use) => {
    const window = new AppWindow(desktop);
    await window.open();
    await use(window);
  },
});
