import { copyFileSync, mkdirSync, readdirSync, readFileSync, renameSync, statSync } from 'node:fs';
import path from 'node:path';
import { expect } from 'vitest';
import type { Desktop } from './support/desktop';
import { HttpsServer } from './support/https-server';
import { AppWindow, test } from './support/window';

const releases = path.resolve(import.meta.dirname, '../../build/tests/window');
const newRelease = path.join(releases, 'new-release');

/** Version 1.9.0, installed in the desktop's home, with a server that has nothing to offer yet. */
async function installOldRelease(desktop: Desktop) {
  const server = new HttpsServer('updates.test');
  await server.start(desktop);
  const program = path.join(desktop.home, 'bin/quorin-accounting');
  mkdirSync(path.dirname(program));
  copyFileSync(path.join(releases, 'old-release'), program);
  const window = new AppWindow(desktop);
  await window.open(program);
  return { server, program, window };
}

async function signedEntry(
  desktop: Desktop,
  file: string,
  key = path.join(releases, 'release.key'),
  release = 'version:1.10.0 platform:linux-x86_64',
) {
  const signature = path.join(desktop.home, 'package.minisig');
  await desktop.run('minisign', '-S', '-s', key, '-m', file, '-x', signature, '-t', release);
  return { url: 'https://updates.test/package', signature: readFileSync(signature, 'base64') };
}

test('a signed release is offered, installed and running afterwards', async ({ desktop }) => {
  const { server, program, window } = await installOldRelease(desktop);
  const [unpacked, archive] = ['quorin-accounting', 'package.zip'].map((name) => path.join(desktop.home, name));
  copyFileSync(newRelease, unpacked);
  await desktop.run('zip', '-1j', archive, unpacked);
  const platforms = { 'linux-x86_64': await signedEntry(desktop, archive) };
  server.serve('/latest.json', { version: '1.10.0', notes: 'New payroll rates.', platforms });
  const bytes = readFileSync(archive);
  let sendTheRest = () => {};
  server.routes['/package'] = (response) => {
    response.writeHead(200, { 'content-length': bytes.length }).write(bytes.subarray(0, bytes.length >> 1));
    sendTheRest = () => response.end(bytes.subarray(bytes.length >> 1));
  };

  await window.openCompany();
  await window.goto('/');
  await window.waitForText('New payroll rates.');
  const pid = await desktop.run('xdotool', 'getwindowpid', await desktop.focus('^Quorin Accounting$'));
  await window.click('Install and restart');
  await window.waitForText('Downloading 50%…');
  sendTheRest();

  await expect.poll(() => readFileSync(`/proc/${pid}/exe`).equals(readFileSync(newRelease))).toBe(true);
  await desktop.findWindow('--all', '--pid', pid, '--name', 'Quorin');
  process.kill(Number(pid));
  await expect
    .poll(() => desktop.run('flock', '-n', `${desktop.home}/.local/share/ca.quorin.accounting/running.lock`, 'true'))
    .toBe('');

  const reopened = new AppWindow(desktop);
  await reopened.open(program);
  await reopened.waitForText('Version 1.10.0');
  await reopened.waitForText('Acme Ltd.');
});

test('a package that cannot be trusted or put in place leaves the program as it was', async ({ desktop }) => {
  const { server, program, window } = await installOldRelease(desktop);
  const before = statSync(program);
  const bytes = readFileSync(newRelease);
  const otherKey = path.join(desktop.home, 'other.key');
  await desktop.run('minisign', '-G', '-W', '-p', `${otherKey}.pub`, '-s', otherKey);
  const genuine = await signedEntry(desktop, newRelease);
  await window.openCompany();

  async function expectRefusal(entry: object, served: Buffer, message: string) {
    server.serve('/latest.json', { version: '1.10.0', ...entry });
    server.serve('/package', served);
    await window.goto('/');
    await window.click('Install and restart');
    await window.waitForText(`Couldn't install the update: ${message}`);
  }

  await expectRefusal(genuine, Buffer.from(bytes).fill(7, 5000, 5010), 'The signature verification failed');
  await expectRefusal(genuine, bytes.subarray(0, -1), 'The signature verification failed');
  await expectRefusal(
    await signedEntry(desktop, newRelease, otherKey),
    bytes,
    'The signature was created with a different key',
  );
  await expectRefusal({ ...genuine, signature: '' }, bytes, "The signature couldn't be read");
  // An older release, or one for another system, signed as it should be, can't pass for this one.
  const another = 'The signature is for another release than version 1.10.0 for linux-x86_64';
  for (const release of ['version:1.9.0 platform:linux-x86_64', 'version:1.10.0 platform:windows-x86_64', '']) {
    const entry = await signedEntry(desktop, newRelease, undefined, release);
    await expectRefusal(entry, bytes, another);
  }
  await expectRefusal(
    { ...genuine, url: 'https://updates.test/gone' },
    bytes,
    'Download request failed with status: 404',
  );
  // Nothing is fetched but over https, and a server that can't be reached is said in words.
  await expectRefusal(
    { ...genuine, url: 'http://updates.test/package' },
    bytes,
    "The update isn't offered over https, so it wasn't downloaded. Try again later.",
  );
  await expectRefusal({ ...genuine, url: 'https://127.0.0.1:1/package' }, bytes, "The update couldn't be downloaded (");
  await expectRefusal(
    await signedEntry(desktop, otherKey),
    readFileSync(otherKey),
    "The package doesn't hold the program.",
  );

  // Permissions don't stop root, so the folder is made unwritable by moving it away.
  const moved = path.join(desktop.home, 'moved');
  renameSync(path.dirname(program), moved);
  await expectRefusal(genuine, bytes, "The program couldn't be replaced in");
  expect(readdirSync(moved)).toEqual(['quorin-accounting']);
  expect(statSync(path.join(moved, 'quorin-accounting'))).toMatchObject({ ino: before.ino, mtimeMs: before.mtimeMs });
});

test('only a newer release for this platform is an update', async ({ desktop }) => {
  const { server, window } = await installOldRelease(desktop);
  const entry = { url: 'https://updates.test/package', signature: '' };
  const cases: [manifest: object, offered: boolean][] = [
    [{ name: '1.10.0-beta.2', ...entry }, true],
    [{ version: '1.9.0+rebuilt', ...entry }, false],
    [{ version: '1.9.0-rc.1', ...entry }, false],
    [{ version: '2.0', ...entry }, false],
    [{ version: '2.0.0', pub_date: '2027-01-04T12:00:00Z', ...entry }, true],
    [{ version: '2.0.0', pub_date: 'soon', ...entry }, false],
    [{ version: '2.0.0', platforms: { 'windows-x86_64': entry }, ...entry }, false],
    [{ version: '2.0.0' }, false],
  ];
  for (const [manifest, offered] of cases) {
    server.serve('/latest.json', manifest);
    expect(Boolean((await window.send('plugin:updater|check')).ok), JSON.stringify(manifest)).toBe(offered);
  }
  server.routes['/latest.json'] = (response) => response.writeHead(204).end();
  expect(await window.send('plugin:updater|check')).toEqual({ ok: null });
  // A proxy's or a maintenance page in the manifest's place is answered in our words, not the JSON parser's.
  server.routes['/latest.json'] = (response) => response.writeHead(200).end('<html><p>Back soon</p></html>');
  expect(await window.send('plugin:updater|check')).toEqual({
    error: "The update server's answer couldn't be read, so no update was looked for. Try again later.",
  });
});
