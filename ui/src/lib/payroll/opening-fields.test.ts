import { expect, test } from 'vitest';
import { openingFields, toOpening, workedOutEarnings } from './opening-fields';

const row = {
  employeeId: 1,
  employeeName: 'Ann Lee',
  opening: null,
  vacationOwedCents: 0,
  locked: false,
  cppDueMonths: [3, 4, 5, 6, 7, 8, 9, 10, 11, 12],
  cppExempt: false,
  eiExempt: true,
};

test('pensionable earnings of zero stay apart from blank ones, which are worked out, there and back', () => {
  const fields = { ...openingFields(row), throughDate: '2026-03-31', grossCents: '9000', pensionableCents: '0' };
  const [opening] = toOpening(fields, 1, 2026);
  expect(opening).toMatchObject({ grossCents: 900000, pensionableCents: 0, insurableCents: null });
  expect(openingFields({ ...row, opening })).toMatchObject({ pensionableCents: '0.00', insurableCents: '' });
  expect(() => toOpening({ ...fields, insurableCents: 'most' }, 1, 2026)).toThrow(
    'Enter Insurable (EI) like 1234.56, or leave it blank.',
  );
});

test('earnings left blank are shown as the months CPP was due count them', () => {
  const fields = { ...openingFields(row), throughDate: '2026-04-30', grossCents: '4000' };
  expect(workedOutEarnings(fields, row)).toEqual({ pensionableCents: 200000, insurableCents: 0 });
  expect(workedOutEarnings({ ...fields, eiCents: '65.20' }, row)).toEqual({
    pensionableCents: 200000,
    insurableCents: 400000,
  });
  expect(workedOutEarnings({ ...fields, throughDate: '' }, row)).toEqual({
    pensionableCents: null,
    insurableCents: null,
  });
});
