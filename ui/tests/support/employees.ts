import type { Employee } from '../../src/lib/api/generated/payroll';

/** $1,000 every two weeks in Nova Scotia, with no vacation pay: $856.77 net. */
export const ann: Employee = {
  id: null,
  firstName: 'Ann',
  lastName: 'Lee',
  sin: '046454286',
  birthDate: null,
  hireDate: '2026-01-05',
  terminationDate: null,
  addressLine1: '1 Main St',
  addressLine2: null,
  city: 'Truro',
  addressProvince: 'NS',
  postalCode: 'B2N 1A1',
  email: null,
  phone: null,
  province: 'NS',
  payFrequency: 'biweekly',
  payType: 'hourly',
  payRateCents: 2000,
  defaultHours: 5000,
  federalClaimCents: null,
  provincialClaimCents: null,
  vacationRateBp: null,
  vacationPayMode: 'time_off',
  cppExempt: false,
  eiExempt: false,
  dentalBenefitsCode: 1,
  occupation: null,
  extraTaxCents: 0,
  heldCents: 0,
  heldNote: '',
};

export const aprilRun = {
  payFrequency: 'biweekly',
  periodStart: '2026-04-06',
  periodEnd: '2026-04-19',
  payDate: '2026-04-24',
};
