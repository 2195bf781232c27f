import { expect, test } from './support/app';

test('a screen leads to its topic, and topics to each other and back to the screens', async ({ app, page }) => {
  await app.openCompany();
  await page.goto('/payables');
  const main = page.getByRole('main');
  await main.getByRole('link', { name: 'Help' }).click();
  await expect(main.getByRole('img', { name: 'Entering a bill' })).not.toHaveJSProperty('naturalWidth', 0);
  await main.getByRole('link', { name: 'locked period' }).click();
  await expect(main.getByRole('heading', { level: 1 })).toHaveText('Locking the books');
  await main.getByRole('link', { name: 'All help topics' }).click();
  await main.getByRole('link', { name: 'Connecting Stripe' }).click();
  await expect(main.locator('ol[start="5"]')).toHaveText(/^Create the key and copy it. It starts with rk_live_, or/);
  await main.getByRole('link', { name: 'Features' }).click();
  await expect(page).toHaveURL('/settings/features');

  await page.goto('/help/nothing');
  await expect(main.getByText("That help topic doesn't exist.")).toBeVisible();
});
