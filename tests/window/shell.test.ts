import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { setTimeout as pause } from 'node:timers/promises';
import { expect } from 'vitest';
import { program, test } from './support/window';

test('the window opens at its size, and a second copy of the program stays out', async ({ window, desktop }) => {
  const main = await desktop.focus('^Quorin Accounting$');
  expect(await desktop.run('xdotool', 'getwindowgeometry', main)).toContain('1280x800');
  await window.waitForText('Version 0.7.7');

  const second = desktop.spawn(program);
  const exited = once(second, 'exit');
  const notice = await desktop.findWindow('--pid', String(second.pid));
  await desktop.run('xdotool', 'windowactivate', '--sync', notice, 'key', 'Return');
  expect(await exited).toEqual([1, null]);
});

test('only our own top frame can call commands, and only those granted', async ({ window }) => {
  expect(await window.send('plugin:process|exit')).toEqual({ error: 'Command plugin:process|exit not allowed by ACL' });
  expect(await window.send('plugin:window|title')).toEqual({ error: 'Command plugin:window|title not found' });

  const fromFrame = await window.evaluate(`
    const script = \`webkit.messageHandlers.quorin.postMessage('{"cmd":"list_companies"}')
      .catch(String).then((reply) => parent.postMessage([typeof quorinBridge, reply], '*'))\`;
    const frame = document.createElement('iframe');
    frame.src = URL.createObjectURL(new Blob(['<script>' + script + '</script>'], { type: 'text/html' }));
    document.body.append(frame);
    return new Promise((resolve) => addEventListener('message', (event) => resolve(event.data)));`);
  expect(fromFrame).toEqual(['undefined', expect.stringContaining("Only the program's own page")]);
});

test('links leave for the desktop, and the window stays on its page', async ({ window, desktop }) => {
  const opened = path.join(desktop.home, 'opened');
  const applications = path.join(desktop.home, '.local/share/applications');
  mkdirSync(applications, { recursive: true });
  writeFileSync(path.join(desktop.home, 'browser'), `#!/bin/sh\necho "$1" >> ${opened}\n`, { mode: 0o755 });
  writeFileSync(
    path.join(applications, 'browser.desktop'),
    `[Desktop Entry]\nType=Application\nName=Browser\nExec=${desktop.home}/browser %u\n`,
  );
  writeFileSync(
    path.join(applications, 'mimeapps.list'),
    '[Default Applications]\nx-scheme-handler/https=browser.desktop\n',
  );

  for (const address of ['file:///etc/passwd', 'data:text/html,elsewhere', 'https://example.invalid/pay?a=1;b']) {
    await window.evaluate('Object.assign(document.createElement("a"), { href: arguments[0] }).click()', address);
  }
  await expect.poll(() => readFileSync(opened, 'utf8')).toBe('https://example.invalid/pay?a=1;b\n');
  expect(await window.evaluate('return location.href')).toBe('app://localhost/');
});

test('the save dialog adds the extension before it asks about replacing a file', async ({ window, desktop }) => {
  const existing = path.join(desktop.home, 'report.csv');
  writeFileSync(existing, '');
  const filters = [{ name: 'Spreadsheet', extensions: ['csv'] }];

  const saved = window.send('plugin:dialog|save', { options: { title: 'Export', defaultPath: 'x.csv', filters } });
  await desktop.chooseFile('^Export$', path.join(desktop.home, 'report'));
  await desktop.focus('^Replace the file');
  await desktop.run('xdotool', 'key', 'Return');
  expect(await saved).toEqual({ ok: existing });

  const picked = window.send('plugin:dialog|open', { options: { title: 'Import', filters } });
  await desktop.chooseFile('^Import$', existing);
  expect(await picked).toEqual({ ok: existing });

  const answer = window.send('plugin:dialog|message', {
    message: '100%s sure?',
    title: 'Question',
    buttons: { ok: 'Yes', cancel: 'No' },
  });
  await desktop.focus('^Question$');
  await desktop.run('xdotool', 'key', 'Escape');
  expect(await answer).toEqual({ ok: 'No' });
});

test('questions answered after ten quiet seconds leave the program answering', async ({ window, desktop }) => {
  // The answers below met freed memory in about three starts of the program out of four, so it is started twice.
  for (let start = 1; start <= 2; start++) {
    if (start > 1) {
      await window.close();
      await window.open();
    }
    // After ten idle seconds WebKit replaces the context that it reads answers in, so this answer comes after a change.
    const question = { message: 'Still there?', title: 'Question', buttons: { ok: 'Yes', cancel: 'No' } };
    await window.evaluate(
      'window.answer = quorinBridge.send(arguments[0])',
      JSON.stringify({ cmd: 'plugin:dialog|message', args: question }),
    );
    await desktop.findWindow('--name', '^Question$');
    await pause(11_000);
    await desktop.focus('^Question$');
    await desktop.run('xdotool', 'key', 'Return');
    expect(await window.evaluate('return window.answer')).toBe('{"ok":"Yes"}');

    // Much use at once, each answer in words of its own.
    const last = await window.evaluate(`
      const requests = Array.from({ length: 20000 }, (_, n) => JSON.stringify({ cmd: 'no_such_command_' + n }));
      return Promise.all(requests.map((request) => quorinBridge.send(request))).then((answers) => answers.at(-1))`);
    expect(last).toBe('{"error":"Command no_such_command_19999 not found"}');
    expect(await window.send('plugin:app|name')).toEqual({ ok: 'Quorin Accounting' });
  }
});

test("the page reads the program's name and identifier as well as its version", async ({ window }) => {
  expect(await window.send('plugin:app|name')).toEqual({ ok: 'Quorin Accounting' });
  expect(await window.send('plugin:app|identifier')).toEqual({ ok: 'ca.quorin.accounting' });
  expect(await window.send('plugin:app|version')).toEqual({ ok: '0.7.7' });
});

test('a new e-mail goes to the mail program that the desktop names, and only a new e-mail', async ({
  window,
  desktop,
}) => {
  const link = 'mailto:jo@deli.ca?subject=Invoice%20INV-1001';
  // The desktop of a test starts with no mail program.
  expect(await window.send('plugin:mail|compose', { link })).toEqual({ ok: false });

  const received = path.join(desktop.home, 'received');
  const applications = path.join(desktop.home, '.local/share/applications');
  mkdirSync(applications, { recursive: true });
  writeFileSync(
    path.join(applications, 'test-mail.desktop'),
    `[Desktop Entry]\nType=Application\nName=Test Mail\nMimeType=x-scheme-handler/mailto;\nExec=sh -c 'printf %%s "$1" > ${received}' sh %u\n`,
  );
  mkdirSync(path.join(desktop.home, '.config'), { recursive: true });
  writeFileSync(
    path.join(desktop.home, '.config/mimeapps.list'),
    '[Default Applications]\nx-scheme-handler/mailto=test-mail.desktop\n',
  );
  await expect.poll(() => window.send('plugin:mail|compose', { link })).toEqual({ ok: true });
  await expect.poll(() => existsSync(received) && readFileSync(received, 'utf8')).toBe(link);

  for (const other of ['file:///etc/passwd', 'https://example.com', ' mailto:jo@deli.ca']) {
    expect(await window.send('plugin:mail|compose', { link: other })).toEqual({
      error: "That isn't an e-mail message.",
    });
  }
});

/** Gone, or a zombie that its parent hasn't collected yet. */
function hasEnded(pid: number): boolean {
  try {
    return readFileSync(`/proc/${pid}/stat`, 'utf8').split(' ')[2] === 'Z';
  } catch {
    return true;
  }
}

test('closing the window ends the program, while writes wait on books that another program holds', async ({
  window,
  desktop,
}) => {
  await window.openCompany();
  const [{ file }] = await window.call('list_companies');
  const books = path.join(desktop.home, '.local/share/ca.quorin.accounting/companies', file);
  const holder = spawn('sqlite3', [books], { stdio: ['pipe', 'pipe', 'ignore'] });
  holder.stdin.write("BEGIN IMMEDIATE; SELECT 'held';\n");
  await once(holder.stdout, 'data');

  try {
    // Each write waits its turn for the open company, then for the books.
    const request = JSON.stringify({ cmd: 'finish_setup', args: {} });
    await window.evaluate('for (let n = 0; n < 4; n++) quorinBridge.send(arguments[0])', request);
    await pause(300);

    const main = await desktop.focus('^Quorin Accounting$');
    const pid = Number(await desktop.run('xdotool', 'getwindowpid', main));
    await desktop.run('xdotool', 'key', 'alt+F4');
    // Without a limit the process would wait out each write's five seconds for the books: twenty in all.
    await expect.poll(() => hasEnded(pid), { timeout: 8000 }).toBe(true);
  } finally {
    holder.kill();
  }
});

// Openbox keeps no picture of the window, so X asks it to paint again what a tooltip covered once the tooltip goes.
test('what a tooltip covered is painted again when it goes', async ({ window, desktop }) => {
  await window.waitForText('Version 0.7.7');
  await window.evaluate(`document.body.innerHTML =
    '<div style="position:fixed;inset:0;background:#fff"><div title="A tooltip" style="height:40px"></div></div>'`);
  const main = await desktop.focus('^Quorin Accounting$');
  const point = (y: number) => desktop.run('xdotool', 'mousemove', '--window', main, '200', String(y));
  await point(20);
  const [x, y] = (await desktop.run('xdotool', 'getmouselocation')).match(/\d+/g)!.map(Number);
  // Below the pointer, where GTK shows the tooltip.
  const coloursBelow = async () =>
    (
      await desktop.run(
        'import',
        '-window',
        'root',
        '-crop',
        `240x40+${x - 40}+${y + 10}`,
        '-format',
        '%c',
        'histogram:info:-',
      )
    ).split('\n').length;
  // The page may happen to paint there again by itself, so it is given a few chances to leave the gap.
  for (let round = 0; round < 3; round++) {
    await point(20);
    await expect.poll(coloursBelow).toBeGreaterThan(1);
    await point(60);
    await expect.poll(coloursBelow).toBe(1);
  }
});

test('the menu comes to rest with its top item whole and clear of the glow above it, however it is scrolled', async ({
  window,
  desktop,
}) => {
  await window.openCompany(['sales', 'purchases', 'inventory', 'payroll', 'sales_tax']);
  /** Where the menu rests once it has stopped: the first item that can be seen, and the one with the focus. */
  const rest = async () => {
    const where = () =>
      window.evaluate<{ scrolled: number; top: string; cut: number; focusCut: number }>(`
        const list = document.querySelector('nav .groups');
        const shown = list.getBoundingClientRect();
        const top = [...list.querySelectorAll('.item')].find((item) => item.getBoundingClientRect().bottom > shown.top);
        const focused = list.contains(document.activeElement) ? document.activeElement.getBoundingClientRect() : shown;
        return { scrolled: list.scrollTop, top: top.textContent.trim(), cut: shown.top - top.getBoundingClientRect().top,
          focusCut: Math.max(shown.top - focused.top, focused.bottom - shown.bottom) };`);
    // The wheel's scroll and the snap after it each take their time, so the menu rests once it has stayed put a while.
    for (let last = await where(); ;) {
      await pause(300);
      const now = await where();
      if (now.scrolled === last.scrolled) return now;
      last = now;
    }
  };
  for (const [width, height] of [
    [1000, 640],
    [1280, 800],
  ]) {
    await window.resize(width, height);
    await window.goto('/');
    const seen: { how: string; scrolled: number; top: string; cut: number; focusCut: number }[] = [];
    /** Notes where the menu rests, and with `focused` how much of the item with the focus is hidden. */
    const note = async (how: string, focused = false) => {
      const { focusCut, ...shown } = await rest();
      seen.push({ how, ...shown, focusCut: focused ? focusCut : 0 });
    };
    const list = await window.whereIs('nav .groups');

    // A quick turn of the wheel as the window's first scroll, which the engine's snap sometimes leaves between items.
    await window.mouse(list, 'click', '5', 'click', '5', 'click', '5');
    await note('three notches at once');
    await window.mouse(list, 'click', '4', 'click', '4', 'click', '4');
    await note('three notches back');
    // The wheel, a notch at a time to the end and back.
    for (let notch = 0; notch < 8; notch++) {
      await window.mouse(list, 'click', '5');
      await note('wheel down');
    }
    for (let notch = 0; notch < 2; notch++) {
      await window.mouse(list, 'click', '4');
      await note('wheel up');
    }
    // The scroll bar, dragged from the top to odd places.
    const bar = await window.evaluate<{ x: number; y: number }>(`const shown = document.querySelector('nav .groups')
      .getBoundingClientRect(); return { x: Math.round(shown.right - 3), y: Math.round(shown.top + 10) }`);
    for (const by of [45, 157, 400]) {
      await window.mouse({ ...bar, y: bar.y - 10 }, 'click', '4', 'click', '4', 'click', '4', 'click', '4');
      await pause(300);
      await window.mouse(bar, 'mousedown', '1');
      await window.mouse({ ...bar, y: bar.y + by }, 'mouseup', '1');
      await note(`scroll bar dragged ${by}px`);
    }
    // The keys, from the menu's first item: the arrows, the page keys and the ends, and Tab down the items and back.
    await window.evaluate(`document.querySelector('nav .groups a').focus()`);
    for (const key of ['Home', 'Down', 'Down', 'Next', 'End', 'Up', 'Prior', 'Home']) {
      await window.press(key);
      await note(key);
    }
    for (let item = 0; item < 34; item++) {
      await window.press('Tab');
      await note('Tab', true);
    }
    for (let item = 0; item < 8; item++) {
      await window.press('shift+Tab');
      await note('shift+Tab', true);
    }
    // A group folded at the end, and the page's own item brought into sight.
    await window.mouse(list, 'click', '5', 'click', '5', 'click', '5', 'click', '5', 'click', '5', 'click', '5');
    await note('wheel to the end');
    await window.mouseClick('nav button', 'Reports');
    await note('Reports folded');
    await window.mouseClick('nav button', 'Reports');
    await window.goto('/reports/ledger');
    await window.waitForText('General Ledger');
    await note('the General Ledger opened');

    const cut = seen.filter(({ cut, focusCut }) => cut > 0 || focusCut > 0);
    expect(cut, `at ${width} by ${height}`).toEqual([]);
    expect(seen.filter(({ scrolled }) => scrolled > 0).length).toBeGreaterThan(seen.length / 2);

    // Beside the top item, the menu is its own plain colour: the glow that says more lies above is not over it.
    const strip = await window.evaluate<{ x: number; y: number }>(`
      const list = document.querySelector('nav .groups').getBoundingClientRect();
      return { x: Math.round(list.left + 3), y: Math.round(list.top) };`);
    await window.mouse(strip);
    const [x, y] = (await desktop.run('xdotool', 'getmouselocation')).match(/\d+/g)!.map(Number);
    const colours = await desktop.run(
      'import',
      '-window',
      'root',
      '-crop',
      `1x24+${x}+${y}`,
      '-format',
      '%c',
      'histogram:info:-',
    );
    expect(colours.split('\n'), colours).toHaveLength(1);
  }
}, 300_000);
