import { createHash, randomBytes } from 'node:crypto';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { json } from 'node:stream/consumers';
import { expect } from 'vitest';
import { claudeAnswer, claudeKey } from '../../ui/tests/support/scanning';
import type { Desktop } from './support/desktop';
import { HttpsServer } from './support/https-server';
import { AppWindow, test } from './support/window';

const digest = (bytes: Buffer) => createHash('sha256').update(bytes).digest('hex');

/** The scan page, with a key for a Claude whose next answer `held` gives out. */
async function openScanPage(desktop: Desktop) {
  const server = new HttpsServer('api.anthropic.com');
  await server.start(desktop);
  const held = new Promise<{ file: Buffer; answer: () => void }>((resolve) => {
    server.routes['/v1/messages'] = async (response) => {
      const { messages } = (await json(response.req)) as { messages: { content: { source: { data: string } }[] }[] };
      const file = Buffer.from(messages[0].content[0].source.data, 'base64');
      resolve({ file, answer: () => response.end(JSON.stringify(claudeAnswer())) });
    };
  });
  // This desktop has no keyring.
  const appFolder = path.join(desktop.home, '.local/share/ca.quorin.accounting');
  mkdirSync(appFolder, { recursive: true });
  writeFileSync(path.join(appFolder, 'settings.json'), JSON.stringify({ anthropic_api_key: claudeKey }));

  const window = new AppWindow(desktop);
  await window.open();
  await window.openCompany(['purchases', 'invoice_scanning']);
  await window.goto('/payables/scan');
  await window.waitForText('Claude reads it');
  return { window, held };
}

test('the largest PDF reaches the provider and the books whole, and the books answer meanwhile', async ({
  desktop,
}) => {
  const { window, held } = await openScanPage(desktop);
  const printed = readFileSync((await window.print()).file);
  const largest = Buffer.concat([printed, randomBytes(20 * 1024 * 1024 - 2 * printed.length), printed]);
  const file = path.join(desktop.home, 'largest.pdf');
  writeFileSync(file, largest);

  await window.upload(file);
  await window.click('Read invoice');
  const scan = await held;
  expect(digest(scan.file)).toBe(digest(largest));
  expect(await window.call('list_bills', { vendorId: null })).toEqual([]);
  scan.answer();

  await window.click('Create draft bill');
  await window.waitForText('Post bill');
  await window.waitForText('largest.pdf');
  const stored = await window.call('get_bill_attachment', { billId: 1 });
  expect(digest(Buffer.from(stored!.dataBase64, 'base64'))).toBe(digest(largest));
});

test('a picture is sent as a JPEG', async ({ desktop }) => {
  const { window, held } = await openScanPage(desktop);
  await window.upload(path.resolve(import.meta.dirname, '../../icons/32x32.png'));
  await window.click('Read invoice');
  expect((await held).file.toString('hex', 0, 3)).toBe('ffd8ff');
  await expect.poll(() => window.evaluate("return document.querySelector('figure img').naturalWidth")).toBe(32);
});
