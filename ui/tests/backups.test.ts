import { mkdirSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { expect, test, today } from './support/app';

test('the reminder leads to a backup, which is restored from the chooser', async ({ app, page }) => {
  await app.openCompany();
  await app.transfer(today, '6100', '1010', 50000);
  await page.goto('/');
  await page.getByRole('link', { name: 'choose a USB drive or cloud folder' }).click();

  const drive = path.join(app.home, 'usb');
  mkdirSync(drive);
  app.chosenFiles.push(drive);
  await page.getByRole('button', { name: 'Change…' }).click();
  await expect(page.getByRole('button', { name: 'Use default' })).toBeVisible();
  await page.getByRole('button', { name: 'Back up now' }).first().click();
  await expect(page.getByText('Last backup:')).toBeVisible();
  await expect(page.getByText('Time for a backup.')).toBeHidden();

  await app.transfer(today, '6110', '1010', 100);
  await page.getByRole('button', { name: 'Switch company' }).click();
  app.chosenFiles.push(drive, path.join(drive, readdirSync(drive)[0]));
  await page.getByRole('button', { name: 'Restore from a backup' }).click();
  await expect(page.getByRole('alert')).toContainText("Couldn't read");
  await page.getByRole('button', { name: 'Restore from a backup' }).click();
  await expect(page.getByText('This replaces the Acme Ltd. books')).toBeVisible();
  await page.getByRole('button', { name: 'Restore and open' }).click();

  await page.getByRole('button', { name: 'Later' }).click();
  await expect(page.getByText('Time for a backup.')).toBeHidden();
  expect(await app.balances()).toEqual({ 1010: -50000, 6100: 50000 });
});
