import { blankContact } from '../src/lib/subledger/contacts';
import { choose, expect, test } from './support/app';

test.beforeEach(({ app }) => app.openCompany({ province: 'NS' }));

test('a question that posts comes only from the form’s own post, never from Enter in a field', async ({
  app,
  page,
}) => {
  await app.call('save_customer', { customer: { ...blankContact, name: 'Bakery' } });
  await page.goto('/sales/opening');
  await choose(page.getByLabel('Customer, row 1'), 'bakery');
  const amount = page.getByLabel('Amount owed, row 1');
  await amount.fill('500');
  app.confirms = false;
  await amount.press('Enter');
  await expect(amount).toBeFocused();
  expect(app.questions).toEqual([]);
  await amount.press('Control+Enter');
  await expect.poll(() => app.questions).toEqual(['Post 1 opening balance totalling $500.00?']);
  expect(await app.balances()).toEqual({});
});
