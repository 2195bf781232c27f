import { expect, test, today } from './support/app';

test('the demo is tried, spoiled, reset and left', async ({ app, page }) => {
  await page.goto('/');
  await page.getByRole('button', { name: 'Try the demo' }).click();
  await expect(page.getByText('This is the demo company.')).toBeVisible();
  await app.transfer(today, '6100', '1010', 100, 'My experiment');
  const journal = page.getByRole('navigation').getByRole('link', { name: 'General Journal' });
  await journal.click();
  await page.getByLabel('From').fill(today);
  await expect(page.getByText('My experiment')).toBeVisible();

  await page.getByRole('button', { name: 'Reset demo' }).click();
  await expect(page).toHaveURL('/');
  expect(JSON.stringify(await app.call('list_journal_entries', { from: today, to: today }))).not.toContain(
    'experiment',
  );

  await page.getByRole('button', { name: 'Set up your own company' }).click();
  // Named, and known by its initials, as a shop of its own.
  const demo = page.getByRole('button', { name: 'Keelson Outfitters (Demo)' });
  await expect(demo).toHaveText(/^KO\s*Keelson Outfitters \(Demo\)/);
  await expect(page.getByRole('button', { name: 'Try the demo' })).toBeHidden();
});
