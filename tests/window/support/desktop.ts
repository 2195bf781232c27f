import { execFile, spawn, type ChildProcess } from 'node:child_process';
import { once } from 'node:events';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { setTimeout as pause } from 'node:timers/promises';
import { promisify } from 'node:util';

/** A display, a window manager and a home folder of a test's own. */
export class Desktop {
  readonly home = mkdtempSync(path.join(tmpdir(), 'quorin-'));
  readonly env: NodeJS.ProcessEnv = {
    PATH: process.env.PATH,
    HOME: this.home,
    LANG: 'C.UTF-8',
    NO_AT_BRIDGE: '1',
    // A closed port, so that the check for updates never leaves the machine.
    https_proxy: 'http://127.0.0.1:1',
  };
  #processes: ChildProcess[] = [];

  async start(): Promise<void> {
    const server = this.spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '1440x960x24', '-nolisten', 'tcp']);
    const [display] = await once(server.stdout!, 'data');
    server.stdout!.resume();
    this.env.DISPLAY = `:${String(display).trim()}`;
    this.spawn('openbox').stdout!.resume();
  }

  /** Runs until the desktop stops, in a process group of its own. */
  spawn(program: string, args: string[] = []): ChildProcess {
    const child = spawn(program, args, { env: this.env, detached: true, stdio: ['ignore', 'pipe', 'ignore'] });
    this.#processes.unshift(child);
    return child;
  }

  async run(program: string, ...args: string[]): Promise<string> {
    return (await promisify(execFile)(program, args, { env: this.env, timeout: 30_000 })).stdout.trim();
  }

  /** Waits for a window that meets xdotool's conditions. Returns the id of the newest, if there are several. */
  async findWindow(...conditions: string[]): Promise<string> {
    try {
      return (await this.run('xdotool', 'search', '--sync', '--onlyvisible', ...conditions)).split('\n').at(-1)!;
    } catch (error) {
      // xdotool gives up when any window closes while it is looking.
      if (String(error).includes('BadWindow')) return this.findWindow(...conditions);
      throw error;
    }
  }

  /** Waits for a window with this title, and gives it the keyboard. */
  async focus(title: string): Promise<string> {
    const id = await this.findWindow('--name', title);
    await this.run('xdotool', 'windowactivate', '--sync', id);
    return id;
  }

  /** Sets how soon a second click counts as part of the first, where GTK reads it when no settings service runs. */
  setDoubleClickTime(milliseconds: number): void {
    const folder = path.join(this.home, '.config/gtk-3.0');
    mkdirSync(folder, { recursive: true });
    writeFileSync(path.join(folder, 'settings.ini'), `[Settings]\ngtk-double-click-time=${milliseconds}\n`);
  }

  async chooseFile(dialogTitle: string, file: string): Promise<void> {
    await this.focus(dialogTitle);
    await this.run('xdotool', 'key', 'ctrl+l', 'ctrl+a', 'type', file);
    // The chooser ignores Return until it has looked the path up.
    await pause(1000);
    await this.run('xdotool', 'key', 'Return');
  }

  stop(): void {
    for (const child of this.#processes) {
      if (child.exitCode === null && child.signalCode === null) process.kill(-child.pid!);
    }
    rmSync(this.home, { recursive: true, force: true, maxRetries: 10 });
  }
}
