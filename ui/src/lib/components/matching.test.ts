import { describe, expect, it } from 'vitest';
import { holds, matchingOption, wholeNumber } from './matching';

const account = (code: string, name: string) => ({ code, label: `${code} · ${name}` });
const accounts = [
  account('1010', 'Chequing Account'),
  account('1520', 'Computer Equipment'),
  account('1600', 'Vehicles'),
  account('6000', 'Wages & Salaries'),
  account('6100', 'Rent'),
  account('6110', 'Utilities'),
  null,
];
const contacts = [{ label: 'Café Soleil' }, { label: 'Fournitures énergie NS' }, { label: 'Unit 3 Storage' }];

describe('what typing into a picker marks', () => {
  it.each([
    ['6', 3],
    ['61', 4],
    ['611', 5],
    ['6400', -1],
    ['520', -1],
    ['15', 1],
    ['wag', 3],
    ['salaries', 3],
    ['ACCOUNT', 0],
    ['lities', 5],
    ['  ', -1],
  ])('account %j marks option %i', (typed, index) => {
    expect(matchingOption(accounts, typed)).toBe(index);
  });

  it.each([
    ['cafe', 0],
    ['CAFÉ', 0],
    ['ener', 1],
    ['3', 2],
    ['soleil', 0],
  ])('contact %j marks option %i', (typed, index) => {
    expect(matchingOption(contacts, typed)).toBe(index);
  });

  it('lists an account for digits only where its number starts with them', () => {
    const listed = (typed: string) => accounts.filter((option) => option && holds(option, typed)).map((o) => o!.code);
    expect(listed('600')).toEqual(['6000']);
    expect(listed('1')).toEqual(['1010', '1520', '1600']);
    expect(listed('equip')).toEqual(['1520']);
  });

  it.each([
    ['6100', 4],
    [' 1600 ', 2],
    ['61', -1],
    ['1', -1],
    ['6400', undefined],
    ['rent', undefined],
    ['', undefined],
  ])('Tab takes %j as the whole number of option %s', (typed, index) => {
    expect(wholeNumber(accounts, typed)).toBe(index);
  });

  it('takes no number that two options share', () => {
    expect(wholeNumber([...accounts, account('6100', 'Rent, again')], '6100')).toBe(-1);
  });
});
