import { expect, test } from 'vitest';
import { toggleModule } from './modules';

test('a module takes its dependencies with it', () => {
  expect(toggleModule(['sales'], 'held_pay', true)).toEqual(['sales', 'payroll', 'held_pay']);
  expect(toggleModule(['inventory', 'purchases', 'sales', 'invoice_scanning'], 'purchases', false)).toEqual(['sales']);
});
