import { expect, test } from 'vitest';
import { changesName, packageName } from './files';
import { bringInLabel, statedDay } from './wording';

test('suggested file names drop what a file name cannot hold', () => {
  const today = '2026-03-31';
  expect(packageName(' <A/B> "Ltd."? ', today)).toBe('AB Ltd. for accountant 2026-03-31');
  expect(changesName('A/B Ltd.', { name: 'Pat', firm: 'North: Shore CPA' }, today)).toBe(
    'Changes for AB Ltd. from North Shore CPA 2026-03-31',
  );
  expect(changesName('Acme', { name: 'Pat|*', firm: null }, today)).toBe('Changes for Acme from Pat 2026-03-31');
});

test('a date that does not exist is shown as the file has it', () => {
  expect(['2026-03-31 09:30:00', '2026-13-01', 'soon'].map(statedDay)).toEqual([
    'March 31, 2026',
    '2026-13-01',
    'soon',
  ]);
});

test('the button names everything that comes in', () => {
  const label = (newEntries: number, newAccounts: number, newGifiCodes: number) =>
    bringInLabel({ newEntries, newAccounts, newGifiCodes });
  expect([label(1, 0, 0), label(2, 1, 0), label(0, 0, 1), label(3, 2, 1)]).toEqual([
    'Bring in 1 entry',
    'Bring in 2 entries and 1 account',
    'Bring in 0 entries and 1 GIFI code',
    'Bring in 3 entries, 2 accounts and 1 GIFI code',
  ]);
});
