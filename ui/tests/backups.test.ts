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
  await expect(page.getByRole('alert')).toContainText('usb is a folder. Choose a file in it.');
  expect(app.fileDialogs.at(-1)?.defaultPath).toBe(drive);
  await page.getByRole('button', { name: 'Restore from a backup' }).click();
  await expect(page.getByText('This replaces the Acme Ltd. books')).toBeVisible();
  await page.getByRole('button', { name: 'Restore and open' }).click();

  // The restored books know the backup that they came from.
  await expect(page.getByText('What would you like to do?')).toBeVisible();
  await expect(page.getByText('Time for a backup.')).toBeHidden();
  expect(await app.balances()).toEqual({ 1010: -50000, 6100: 50000 });
  await page.goto('/settings/backups');
  await expect(page.getByText('Last backup:')).toBeVisible();
});

test('a restore on a new computer starts in the usual backup folder', async ({ app, page }) => {
  await page.goto('/');
  await page.getByRole('button', { name: 'Restore from a backup' }).click();
  await expect
    .poll(() => app.fileDialogs.map((dialog) => dialog.defaultPath))
    .toEqual([path.join(app.home, 'Documents', 'Quorin Accounting Backups')]);
});
