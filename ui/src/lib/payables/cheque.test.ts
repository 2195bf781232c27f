import { expect, test } from 'vitest';
import { amountInWords, wordsLine } from './cheque';

test.each([
  [5, 'Zero and 05/100'],
  [2100, 'Twenty-one and 00/100'],
  [11900, 'One hundred nineteen and 00/100'],
  [123456, 'One thousand two hundred thirty-four and 56/100'],
  [1100000, 'Eleven thousand and 00/100'],
  [100009000, 'One million ninety and 00/100'],
  [200000000070000, 'Two trillion seven hundred and 00/100'],
])('%i cents are written "%s"', (cents, words) => {
  expect(amountInWords(cents)).toBe(words);
});

test('filler follows the words, which shrink only when they must', () => {
  // 21 characters, a space and 44 asterisks fill the 66 that the line holds.
  expect(wordsLine(2100)).toEqual({ words: 'Twenty-one and 00/100', filler: ` ${'*'.repeat(44)}`, scale: 1 });
  expect(wordsLine(77777777).filler).toBe('');
  expect(wordsLine(77777777).scale).toBeLessThan(1);
});
