import { execFileSync } from 'node:child_process';
import {
  closeSync,
  existsSync,
  lstatSync,
  mkdirSync,
  openSync,
  readdirSync,
  readFileSync,
  renameSync,
  rmSync,
  statfsSync,
  statSync,
  symlinkSync,
  truncateSync,
  writeFileSync,
  writeSync,
} from 'node:fs';
import path from 'node:path';
import { setTimeout as pause } from 'node:timers/promises';
import { expect } from 'vitest';
import type { Desktop } from './support/desktop';
import { AppWindow, test } from './support/window';

function standsThere(file: string): boolean {
  return lstatSync(file, { throwIfNoEntry: false }) !== undefined;
}

/** What a user does in GTK's print dialog, by keyboard: Print to File, its file button, a path, Print, Replace. */
async function printToFile(window: AppWindow, desktop: Desktop, file: string): Promise<string> {
  await window.evaluate('return document.fonts.ready.then(() => void setTimeout(print))');
  const dialog = await desktop.focus('^Print$');
  await desktop.run('xdotool', 'key', 'Tab', 'Down', 'Tab', 'Return');
  await desktop.chooseFile('Select a filename', file);
  await desktop.run('xdotool', 'windowactivate', '--sync', dialog, 'key', 'alt+p');
  if (standsThere(file)) {
    // GTK asks whether to replace the file, or a link that leads nowhere, with Replace chosen.
    await pause(1000);
    await desktop.run('xdotool', 'key', 'Return');
  }
  return dialog;
}

function sqlite(file: string, query: string): string {
  return execFileSync('sqlite3', [file, query], { encoding: 'utf8' }).trim();
}

test('a print is refused over the books before anything is printed, and lands elsewhere', async ({ desktop }) => {
  const window = new AppWindow(desktop);
  await window.open(undefined, { printDialog: true });
  await window.openCompany();
  await window.call('create_company', { name: 'Other Co', fiscalYearStartMonth: 1, modules: [] });
  const entry = {
    date: '2026-03-01',
    memo: 'Float',
    lines: [
      { accountId: 1, description: '', debitCents: 500, creditCents: 0 },
      { accountId: 2, description: '', debitCents: 0, creditCents: 500 },
    ],
  };
  await window.call('post_journal_entry', { entry });
  const balance = await window.call('trial_balance', { asOf: '2026-12-31' });

  const companies = path.join(desktop.home, '.local/share/ca.quorin.accounting/companies');
  for (const file of ['acme-ltd.sqlite', 'other-co.sqlite', 'acme-ltd.sqlite-wal']) {
    await window.goto('/reports/trial-balance');
    const dialog = await printToFile(window, desktop, path.join(companies, file));
    // The refusal stands over the dialog, which stays open for another choice.
    await desktop.focus('^Not printed$');
    await desktop.run('xdotool', 'key', 'Return');
    await desktop.run('xdotool', 'windowactivate', '--sync', dialog, 'key', 'Escape');
  }

  const elsewhere = path.join(desktop.home, 'Trial Balance.pdf');
  await window.goto('/reports/trial-balance');
  await printToFile(window, desktop, elsewhere);
  await expect.poll(() => existsSync(elsewhere) && readFileSync(elsewhere, 'latin1').includes('%%EOF')).toBe(true);

  for (const file of ['acme-ltd.sqlite', 'other-co.sqlite']) {
    expect(sqlite(path.join(companies, file), 'PRAGMA integrity_check'), file).toBe('ok');
  }
  // The open company still takes postings, and keeps its trial balance.
  await window.call('post_journal_entry', { entry });
  await window.call('void_journal_entry', { id: 2 });
  expect(await window.call('trial_balance', { asOf: '2026-12-31' })).toEqual(balance);
  await window.call('open_company', { file: 'other-co.sqlite' });
  expect((await window.call('list_accounts')).length).toBeGreaterThan(0);
});

/** Every file below the folder, links included, by its path within it. */
function filesIn(folder: string): string[] {
  return readdirSync(folder, { recursive: true, encoding: 'utf8' }).sort();
}

test('a print to a link whose end is among the books writes nothing there', async ({ desktop }) => {
  const window = new AppWindow(desktop);
  await window.open(undefined, { printDialog: true });
  await window.openCompany();
  await window.call('create_company', { name: 'Other Co', fiscalYearStartMonth: 1, modules: [] });

  const app = path.join(desktop.home, '.local/share/ca.quorin.accounting');
  const documents = path.join(desktop.home, 'Documents');
  mkdirSync(documents, { recursive: true });
  // None of their ends exists yet, and the kernel makes the file that each names.
  const links = {
    'company.pdf': path.join(app, 'companies/printed.sqlite'),
    'settings.pdf': path.join(app, 'printed.json'),
    'relative.pdf': '../.local/share/ca.quorin.accounting/companies/new/printed.pdf',
    'chain.pdf': 'company.pdf',
  };
  for (const [name, target] of Object.entries(links)) {
    symlinkSync(target, path.join(documents, name));
  }
  const before = filesIn(app);

  for (const name of Object.keys(links)) {
    await window.goto('/reports/profit-and-loss');
    const dialog = await printToFile(window, desktop, path.join(documents, name));
    await desktop.focus('^Not printed$');
    await desktop.run('xdotool', 'key', 'Return');
    await desktop.run('xdotool', 'windowactivate', '--sync', dialog, 'key', 'Escape');
  }

  // A print that had gone ahead would still be being written, so one elsewhere is awaited first.
  const elsewhere = path.join(documents, 'Profit and Loss.pdf');
  await window.goto('/reports/profit-and-loss');
  await printToFile(window, desktop, elsewhere);
  await expect.poll(() => existsSync(elsewhere) && readFileSync(elsewhere, 'latin1').includes('%%EOF')).toBe(true);
  expect(filesIn(app)).toEqual(before);
  for (const file of ['acme-ltd.sqlite', 'other-co.sqlite']) {
    expect(sqlite(path.join(app, 'companies', file), 'PRAGMA integrity_check'), file).toBe('ok');
  }
  for (const name of Object.keys(links)) {
    expect(lstatSync(path.join(documents, name)).isSymbolicLink(), name).toBe(true);
  }
});

/** Copies what the dialog with this title says, as a user would, and closes it. */
async function copySentence(desktop: Desktop, title: string): Promise<void> {
  await desktop.focus(`^${title}$`);
  // Tab leaves the button for the sentence, and selects it.
  await desktop.run('xdotool', 'key', 'Tab', 'ctrl+c', 'Escape');
}

/** What was copied, pasted into the page. */
async function pasted(window: AppWindow): Promise<string> {
  await window.evaluate(`const box = document.createElement('textarea');
    box.id = 'pasted';
    document.body.append(box);
    box.focus();`);
  await window.press('ctrl+v');
  let text = '';
  await expect
    .poll(async () => (text = await window.evaluate("return document.getElementById('pasted').value")))
    .not.toBe('');
  await window.evaluate("document.getElementById('pasted').remove()");
  return text;
}

async function sentenceOf(window: AppWindow, desktop: Desktop, title: string): Promise<string> {
  await copySentence(desktop, title);
  return pasted(window);
}

/**
 * A disk of the test's own, small and mounted on a folder in its home, as a real disk fills up. Mounting needs root.
 * Nothing is kept back for root, who runs the program here, so it has no more room than a user would.
 */
class SmallDisk {
  readonly folder: string;
  readonly #image: string;
  readonly #filler: string;

  constructor(home: string) {
    this.folder = path.join(home, 'Small disk');
    this.#image = path.join(home, 'small-disk.img');
    this.#filler = path.join(this.folder, 'filler');
    mkdirSync(this.folder);
    writeFileSync(this.#image, '');
    truncateSync(this.#image, 12 << 20);
    execFileSync('mkfs.ext4', ['-q', '-m', '0', this.#image]);
    execFileSync('mount', ['-o', 'loop', this.#image, this.folder]);
  }

  /** Fills the disk until no more than `kib` is left. */
  leave(kib: number): void {
    this.empty();
    const { bavail, bsize } = statfsSync(this.folder);
    execFileSync('fallocate', ['-l', String(bavail * bsize - (256 << 10)), this.#filler]);
    // The last blocks go one at a time, since the file's own records take some of them.
    const file = openSync(this.#filler, 'a');
    try {
      for (const block = Buffer.alloc(1024); ;) writeSync(file, block);
    } catch (error) {
      if ((error as NodeJS.ErrnoException).code !== 'ENOSPC') throw error;
    } finally {
      closeSync(file);
    }
    truncateSync(this.#filler, statSync(this.#filler).size - kib * 1024);
    const left = statfsSync(this.folder);
    expect(left.bavail * left.bsize).toBe(kib * 1024);
  }

  /** `ro` or `rw`. */
  remount(access: string): void {
    execFileSync('mount', ['-o', `remount,${access}`, this.folder]);
  }

  empty(): void {
    rmSync(this.#filler, { force: true });
  }

  unmount(): void {
    execFileSync('umount', ['--lazy', this.folder]);
  }
}

function isWholePdf(file: string): boolean {
  const bytes = readFileSync(file, 'latin1');
  return bytes.startsWith('%PDF-') && bytes.trimEnd().endsWith('%%EOF');
}

test.skipIf(process.getuid?.() !== 0)(
  "a print that can't be written whole says so, and leaves the file that was there as it was",
  async ({ desktop }) => {
    const disk = new SmallDisk(desktop.home);
    try {
      const window = new AppWindow(desktop);
      await window.open(undefined, { printDialog: true });
      await window.openCompany();
      const target = path.join(disk.folder, 'Trial Balance.pdf');
      await window.goto('/reports/trial-balance');
      await printToFile(window, desktop, target);
      await expect.poll(() => existsSync(target) && isWholePdf(target)).toBe(true);
      const good = readFileSync(target);

      for (const kib of [0, 16]) {
        for (const before of [good, undefined]) {
          const what = `${kib} KiB left, ${before ? 'over a PDF' : 'a new file'}`;
          disk.empty();
          if (before) writeFileSync(target, before);
          else rmSync(target, { force: true });
          disk.leave(kib);

          await window.goto('/reports/trial-balance');
          await printToFile(window, desktop, target);
          expect(await sentenceOf(window, desktop, 'Not printed'), what).toBe(
            "The disk is full, so this wasn't saved. Make room on it, then try again.",
          );
          const left = ['filler', 'lost+found', ...(before ? ['Trial Balance.pdf'] : [])];
          expect(readdirSync(disk.folder).sort(), what).toEqual(left.sort());
          if (before) expect(readFileSync(target).equals(before), what).toBe(true);
        }
      }

      // A disk that takes nothing is refused before anything is printed, and the dialog stays open for another choice.
      disk.empty();
      writeFileSync(target, good);
      disk.remount('ro');
      const dialog = await printToFile(window, desktop, target);
      await copySentence(desktop, 'Not printed');
      await desktop.run('xdotool', 'windowactivate', '--sync', dialog, 'key', 'Escape');
      expect(await pasted(window)).toBe(
        `${disk.folder} can't be written to, so nothing was saved. ` +
          'Choose another place, or get the right to write there, then try again.',
      );
      disk.remount('rw');
      expect(readdirSync(disk.folder).sort()).toEqual(['Trial Balance.pdf', 'lost+found']);
      expect(readFileSync(target).equals(good)).toBe(true);

      // GTK's own writing can fail too, once the program may write no more than 64 KiB to a file.
      const program = await desktop.run('xdotool', 'getwindowpid', await desktop.focus('^Quorin Accounting$'));
      execFileSync('prlimit', ['--pid', program, '--fsize=65536:unlimited']);
      await window.goto('/reports/trial-balance');
      await printToFile(window, desktop, target);
      expect(await sentenceOf(window, desktop, 'Not printed')).toBe(
        "The print couldn't be made (Error writing to file: File too large). Try again.",
      );
      expect(readdirSync(disk.folder).sort()).toEqual(['Trial Balance.pdf', 'lost+found']);
      expect(readFileSync(target).equals(good)).toBe(true);
      execFileSync('prlimit', ['--pid', program, '--fsize=unlimited']);

      // A new file, so that the old one can't pass for it.
      rmSync(target);
      await window.goto('/reports/trial-balance');
      await printToFile(window, desktop, target);
      await expect.poll(() => existsSync(target) && isWholePdf(target)).toBe(true);
      expect(await desktop.run('pdftotext', target, '-')).toContain('Trial Balance');
      // GTK lists what it printed to among the recent files, and the program printed to memory.
      const recent = path.join(desktop.home, '.local/share/recently-used.xbel');
      await expect.poll(() => readFileSync(recent, 'utf8')).not.toContain('/proc/');
    } finally {
      disk.unmount();
    }
  },
);

test('a print whose folder is swapped for a link to the books meanwhile lands in the folder that was chosen', async ({
  desktop,
}) => {
  const window = new AppWindow(desktop);
  await window.open(undefined, { printDialog: true });
  await window.openCompany();
  const app = path.join(desktop.home, '.local/share/ca.quorin.accounting');
  const chosen = path.join(desktop.home, 'Reports');
  const moved = path.join(desktop.home, 'Reports, moved');
  mkdirSync(chosen);
  const before = filesIn(app);

  await window.goto('/reports/trial-balance');
  const program = Number(await desktop.run('xdotool', 'getwindowpid', await desktop.focus('^Quorin Accounting$')));
  await printToFile(window, desktop, path.join(chosen, 'Trial Balance.pdf'));
  // While the print is being made the program is held still, and the folder is moved and a link takes its name.
  await expect.poll(() => readdirSync(chosen).some((name) => name.endsWith('.partial')), { interval: 1 }).toBe(true);
  process.kill(program, 'SIGSTOP');
  try {
    renameSync(chosen, moved);
    symlinkSync(path.join(app, 'companies'), chosen);
    expect(readdirSync(moved)).not.toContain('Trial Balance.pdf');
  } finally {
    process.kill(program, 'SIGCONT');
  }

  const printed = path.join(moved, 'Trial Balance.pdf');
  await expect.poll(() => existsSync(printed) && isWholePdf(printed)).toBe(true);
  expect(filesIn(app)).toEqual(before);
  expect(readdirSync(moved)).toEqual(['Trial Balance.pdf']);
});
