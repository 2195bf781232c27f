import { expect, test } from 'vitest';
import { csvText } from './csv';

test('cells are quoted only where they must be', () => {
  expect(csvText([['Maple, Birch', '6" nails', 'a\nb', null, 123456], [], ['x']])).toBe(
    '"Maple, Birch","6"" nails","a\nb",,1234.56\r\n\r\nx\r\n',
  );
});

test('text never reaches a spreadsheet as a formula, and amounts stay amounts', () => {
  expect(csvText([['=1+1', '+1', '-1', '@x', '\tx', '\rx', 'a=b', -5]])).toBe(
    `'=1+1,'+1,'-1,'@x,'\tx,"'\rx",a=b,-0.05\r\n`,
  );
});
