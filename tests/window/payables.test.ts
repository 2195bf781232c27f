import path from 'node:path';
import { expect } from 'vitest';
import { addVendor, postBill } from '../../ui/tests/support/payables';
import { test, type AppWindow } from './support/window';

/** Each printed word's edges, in inches from the top left corner of the paper. */
async function printedWords(window: AppWindow) {
  const { file, pages } = await window.print();
  expect(pages.filter(Boolean)).toHaveLength(1);
  const boxes = await window.desktop.run('pdftotext', '-bbox', file, '-');
  return [...boxes.matchAll(/xMin="(.+?)" yMin="(.+?)" xMax="(.+?)".*>(.+)<\/word>/g)].map(
    ([, left, top, right, text]) => ({
      text,
      left: Number(left) / 72,
      top: Number(top) / 72,
      right: Number(right) / 72,
    }),
  );
}

/** Within a millimetre or so. */
const near = (inches: number) => expect.toSatisfy((found: number) => Math.abs(found - inches) < 0.04, `near ${inches}`);

/** A cheque from Chequing to a new vendor, in a new company, applied to no bill. */
async function writeCheque(window: AppWindow, cheque: { amountCents: number; chequeNumber: number; memo: string }) {
  await window.openCompany(['purchases']);
  const vendorId = await addVendor(window);
  const payment = { ...cheque, vendorId, date: '2026-03-05', accountId: 2, reference: '', isRefund: false };
  return window.call('create_bill_payment', { payment: { ...payment, allocations: [] } });
}

test('a cheque prints where the stock expects it, with all of its words', async ({ window }) => {
  const id = await writeCheque(window, { amountCents: 77777756, chequeNumber: 1042, memo: 'Deposit' });
  await window.goto(`/payables/payments/${id}`);
  await window.click('Print cheque');
  await window.waitForText('Cheque 1042');

  let words = await printedWords(window);
  const all = (text: string) => words.filter((word) => word.text === text);
  expect(all('2')[0]).toMatchObject({ top: near(0.45), left: near(6.27) });
  expect(all('Seven')[0]).toMatchObject({ top: near(1.03), left: near(0.55) });
  expect(all('56/100')[0].right).toBeLessThan(6.15);
  expect(all('**777,777.56')[0]).toMatchObject({ top: near(1), right: near(8) });
  expect(all('Northern')[0]).toMatchObject({ top: near(1.5), left: near(0.9) });
  expect(all('Deposit')[0]).toMatchObject({ top: near(2.75), left: near(0.9) });
  expect(all('Acme')).toMatchObject([1, 2].map((third) => ({ top: near((third * 11) / 3 + 0.4), left: near(0.5) })));

  for (let nudges = 0; nudges < 10; nudges++) {
    await window.click('→');
    await window.click('↑');
  }
  await window.goto(`/payables/payments/${id}/cheque`);
  await window.waitForText('Cheque 1042');
  words = await printedWords(window);
  expect(all('2')[0]).toMatchObject({ top: near(0.45 - 5 / 25.4) });
  expect(all('**777,777.56')[0]).toMatchObject({ right: near(8 + 5 / 25.4) });

  await window.click('Bill Payments');
  await window.waitForText('Not applied');
  expect((await printedWords(window))[0].left, 'other pages have their margins again').toEqual(near(0.5));
});

test("a cheque's asterisks fill the rest of the words' line, and end on a whole one", async ({ window }) => {
  const id = await writeCheque(window, { amountCents: 2100, chequeNumber: 1043, memo: '' });
  await window.goto(`/payables/payments/${id}/cheque`);
  await window.waitForText('Cheque 1043');
  const filler = (await printedWords(window)).find((word) => /^\*{10,}$/.test(word.text));
  // The line for the words ends 6.15 inches in; a clipped asterisk would still be printed past it.
  expect(filler?.right).toBeLessThan(6.15);
  expect(filler?.right).toBeGreaterThan(6.05);
});

test('an attachment is shown by its type, and can never run as a page', async ({ window, desktop }) => {
  await window.openCompany(['purchases']);
  await addVendor(window);
  const id = await postBill(window, 100);
  const books = await desktop.run('find', desktop.home, '-name', 'acme-ltd.sqlite');
  const { file: pdf } = await window.print();

  /** As a restored file could hold it: no command would store some of these. */
  async function show(mediaType: string, data: string) {
    const columns = 'bill_id, file_name, media_type, data';
    await desktop.run(
      'sqlite3',
      books,
      `INSERT INTO bill_attachments (${columns}) VALUES (${id}, 'scan', '${mediaType}', ${data})`,
    );
    await window.goto(`/payables/bills/${id}`);
    await window.click('Show invoice');
    await window.waitForText('Hide invoice');
  }
  const shown = () => window.evaluate("return document.querySelector('figure').lastElementChild.localName");
  const viewerAddress = () =>
    window.evaluate("return document.querySelector('iframe').contentDocument.querySelector('iframe')?.src");

  await show('application/pdf', `readfile('${pdf}')`);
  await expect.poll(() => window.textOfFrame(2)).toContain('Business name');

  await show('image/png', `readfile('${path.resolve(import.meta.dirname, '../../icons/32x32.png')}')`);
  await expect.poll(() => window.evaluate("return document.querySelector('figure img').naturalWidth")).toBe(32);

  const attack = `CAST('<script>top.attacked = true</script>' AS BLOB)`;
  await show('text/html', attack);
  expect(await shown()).toBe('p');
  await show('application/pdf', attack);
  await expect.poll(viewerAddress).toMatch(/^webkit-pdfjs-viewer:/);
  expect(await window.evaluate('return window.attacked')).toBeNull();
});
