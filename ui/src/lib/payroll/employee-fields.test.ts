import { expect, test } from 'vitest';
import { employeeFields, toEmployee } from './employee-fields';

const blank = employeeFields(null, 'ON');

test('a claim or a rate of zero stays apart from a blank one, there and back', () => {
  const employee = toEmployee({ ...blank, payRate: '$1,234.5', federalClaim: '0', vacationRate: '0', held: '25' });
  expect(employee).toMatchObject({
    province: 'NS',
    payRateCents: 123450,
    federalClaimCents: 0,
    provincialClaimCents: null,
    vacationRateBp: 0,
    heldCents: 2500,
  });
  expect(toEmployee(employeeFields(employee, 'PE'))).toEqual(employee);
});

test.each([
  [{ payRate: '18.505' }, 'Enter the pay rate and hours'],
  [{ vacationRate: '4%' }, 'Enter TD1 claims and the vacation rate'],
  [{ extraTax: '-1' }, 'Enter the extra tax per pay'],
  [{ held: 'all' }, 'Enter the amount to hold back each pay'],
])('%o is refused', (typed, refusal) => {
  expect(() => toEmployee({ ...blank, ...typed })).toThrow(refusal);
});
