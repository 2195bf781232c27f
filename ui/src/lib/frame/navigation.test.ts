import { expect, test } from 'vitest';
import { activePath, navGroups } from './navigation';

const groupsFor = (businessStructure: string | null) =>
  navGroups({ modules: ['purchases'], businessStructure, accountantCopy: null });
const pathsFor = (structure: string | null) =>
  groupsFor(structure).flatMap(({ items }) => items.map(({ path }) => path));

test('the menu follows the features and the structure', () => {
  expect(groupsFor(null).map((group) => group.label)).toEqual(['Purchases', 'Accounting', 'Reports']);
  expect(pathsFor(null).slice(-2)).toEqual(['/payables/aging', '/reports/gifi']);
  expect(pathsFor(null)).not.toContain('/owner-draws');
  expect(pathsFor('partnership')).toEqual(expect.arrayContaining(['/owner-draws', '/reports/t2125']));
});

const everything = navGroups({
  modules: ['purchases', 'sales', 'payroll'],
  businessStructure: null,
  accountantCopy: null,
});

test.each([
  ['/', '/'],
  ['/payables/payments/7/cheque', '/payables/payments'],
  ['/payables/refunds/new', '/payables/payments'],
  ['/payables/apply', '/payables/payments'],
  ['/sales/apply', '/sales/payments'],
  ['/payroll/roes/3', '/payroll/employees'],
  ['/payroll/runs/3', '/payroll'],
  ['/help/bills', '/help'],
  ['/journals', undefined],
])('%s highlights %s', (current, path) => expect(activePath(everything, current)).toBe(path));
