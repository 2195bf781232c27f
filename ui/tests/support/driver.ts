import { spawn } from 'node:child_process';
import { once } from 'node:events';
import path from 'node:path';
import { createInterface } from 'node:readline';

const program = path.resolve(import.meta.dirname, '../../../build/quorin-drive');

/** The real back end, keeping its files under `home`. It answers in the order it is asked. */
export class Driver {
  #process;
  #waiting: ((reply: string) => void)[] = [];

  constructor(home: string, options: string[] = []) {
    this.#process = spawn(program, options, { env: { HOME: home }, stdio: ['pipe', 'pipe', 'inherit'] });
    createInterface(this.#process.stdout).on('line', (reply) => this.#waiting.shift()?.(reply));
  }

  send(request: string): Promise<string> {
    return new Promise((resolve) => {
      if (this.#process.stdin.writableEnded) return;
      this.#waiting.push(resolve);
      this.#process.stdin.write(`${request}\n`);
    });
  }

  async stop(): Promise<void> {
    this.#process.stdin.end();
    if (this.#process.exitCode === null && this.#process.signalCode === null) await once(this.#process, 'exit');
  }
}
