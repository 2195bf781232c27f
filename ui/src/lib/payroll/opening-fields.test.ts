import { expect, test } from 'vitest';
import { openingFields, toOpening } from './opening-fields';

const row = { employeeId: 1, employeeName: 'Ann Lee', opening: null, vacationOwedCents: 0, locked: false };

test('pensionable earnings of zero stay apart from blank ones, which are worked out, there and back', () => {
  const fields = { ...openingFields(row), throughDate: '2026-03-31', grossCents: '9000', pensionableCents: '0' };
  const [opening] = toOpening(fields, 1, 2026);
  expect(opening).toMatchObject({ grossCents: 900000, pensionableCents: 0, insurableCents: null });
  expect(openingFields({ ...row, opening })).toMatchObject({ pensionableCents: '0.00', insurableCents: '' });
  expect(() => toOpening({ ...fields, insurableCents: 'most' }, 1, 2026)).toThrow(
    'Enter Insurable earnings (EI) like 1234.56, or leave it blank.',
  );
});
