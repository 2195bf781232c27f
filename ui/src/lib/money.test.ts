import { expect, test } from 'vitest';
import { formatHundredths, formatMoney, lineAmount, numberComplaint, parseMoney, taxOn } from './money';

test.each([
  ['', 0],
  ['.', null],
  ['-', null],
  ['-.5', -50],
  ['-0', 0],
  ['1.', 100],
  ['1.234', null],
  ['$1,234.5', 123450],
  ['(5.00)', null],
  ['999,999,999.99', 99_999_999_999],
  ['-999999999.99', -99_999_999_999],
  ['1000000000', null],
  ['90071992547409.91', null],
])('%j is read as %s cents', (text, cents) => expect(parseMoney(text)).toBe(cents));

test('amounts are shown in the accounting style', () => {
  expect([123456789, -5, -0].map(formatMoney)).toEqual(['$1,234,567.89', '($0.05)', '$0.00']);
  expect([750, 10000, 0, -5].map(formatHundredths)).toEqual(['7.5', '100', '0', '-0.05']);
});

test('products round halves away from zero, beyond what a double holds', () => {
  expect([lineAmount(150, 333), lineAmount(150, -333), taxOn(50, 500), taxOn(-1, 500)]).toEqual([500, -500, 3, 0]);
  expect(taxOn(9007199254740950, 1300)).toBe(1170935903116324);
});

test('an amount or a quantity beyond what the books take is refused at its field, in its own words', () => {
  expect(numberComplaint('1,000,000,000.00', 'amount')).toBe(
    'Enter an amount between -$999,999,999.99 and $999,999,999.99.',
  );
  expect(numberComplaint('-92233720368547758.07', 'quantity')).toBe(
    'Enter a quantity between -999,999,999.99 and 999,999,999.99.',
  );
  expect(numberComplaint('1.234', 'amount')).toBe('Enter an amount with two decimal places at most, like 1234.56.');
});
