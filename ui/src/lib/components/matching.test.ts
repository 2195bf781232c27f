import { describe, expect, it } from 'vitest';
import { matchingOption } from './matching';

const accounts = ['1010 · Chequing Account', '6000 · Wages & Salaries', '6100 · Rent', '6110 · Utilities', null];

describe('what typing into a picker picks', () => {
  it.each([
    ['6', 1],
    ['61', 2],
    ['611', 3],
    ['6400', -1],
    ['wag', 1],
    ['salaries', 1],
    ['ACCOUNT', 0],
    ['lities', 3],
    ['  ', -1],
  ])('%j picks option %i', (typed, index) => {
    expect(matchingOption(accounts, typed)).toBe(index);
  });
});
