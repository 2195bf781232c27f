import { expect, test } from 'vitest';
import { changesName, packageName } from './files';
import { statedDay } from './wording';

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
