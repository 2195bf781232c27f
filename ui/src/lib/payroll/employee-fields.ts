/** An employee's record as the form holds it, and back. */
import type { Employee } from '$lib/api/generated/payroll';
import { todayIso } from '$lib/dates';
import { formatHundredths, moneyFieldText, plainMoney, requireMoney, requireZeroOrMore } from '$lib/money';
import { payrollProvinces } from '$lib/provinces';

export type EmployeeFields = ReturnType<typeof employeeFields>;

/** Without an employee, what a new one starts with. */
export function employeeFields(employee: Employee | null, companyProvince: string | null) {
  const province = payrollProvinces.find((code) => code === companyProvince) ?? 'NS';
  // A claim or a rate of zero isn't the same as none.
  const unlessBlank = (value: number | null | undefined, format: (value: number) => string) =>
    typeof value === 'number' ? format(value) : '';
  return {
    id: employee?.id ?? null,
    firstName: employee?.firstName ?? '',
    lastName: employee?.lastName ?? '',
    sin: employee?.sin ?? '',
    birthDate: employee?.birthDate ?? '',
    addressLine1: employee?.addressLine1 ?? '',
    addressLine2: employee?.addressLine2 ?? '',
    city: employee?.city ?? '',
    addressProvince: (employee?.addressProvince ?? province) as string | null,
    postalCode: employee?.postalCode ?? '',
    phone: employee?.phone ?? '',
    email: employee?.email ?? '',
    hireDate: employee?.hireDate ?? todayIso(),
    terminationDate: employee?.terminationDate ?? '',
    province: employee?.province ?? province,
    occupation: employee?.occupation ?? '',
    payFrequency: employee?.payFrequency ?? 'biweekly',
    payType: employee?.payType ?? 'hourly',
    payRate: unlessBlank(employee?.payRateCents, plainMoney),
    hours: unlessBlank(employee?.defaultHours, formatHundredths),
    federalClaim: unlessBlank(employee?.federalClaimCents, plainMoney),
    provincialClaim: unlessBlank(employee?.provincialClaimCents, plainMoney),
    extraTax: moneyFieldText(employee?.extraTaxCents ?? 0),
    cppExempt: employee?.cppExempt ?? false,
    eiExempt: employee?.eiExempt ?? false,
    dentalBenefitsCode: employee?.dentalBenefitsCode ?? 1,
    vacationPayMode: employee?.vacationPayMode ?? 'each_pay',
    vacationRate: unlessBlank(employee?.vacationRateBp, formatHundredths),
    held: moneyFieldText(employee?.heldCents ?? 0),
    heldNote: employee?.heldNote ?? '',
  };
}

/** A new employee also gets the way of handling vacation that usually goes with the pay type. */
export function choosePayType(fields: EmployeeFields, payType: string): void {
  fields.payType = payType;
  if (fields.id === null) fields.vacationPayMode = payType === 'salary' ? 'time_off' : 'each_pay';
}

/** Throws at the first number that can't be read. The back end trims the texts, and drops those that are blank. */
export function toEmployee(fields: EmployeeFields): Employee {
  const { payRate, hours, federalClaim, provincialClaim, vacationRate, extraTax, held, ...asEntered } = fields;
  const number = (text: string) => requireMoney(text, 'Enter the pay rate and hours as numbers, like 18.50 and 80.');
  const numberOrNone = (text: string) =>
    text.trim() ? requireMoney(text, 'Enter TD1 claims and the vacation rate as numbers, or leave them blank.') : null;
  return {
    ...asEntered,
    payRateCents: number(payRate),
    defaultHours: number(hours),
    federalClaimCents: numberOrNone(federalClaim),
    provincialClaimCents: numberOrNone(provincialClaim),
    vacationRateBp: numberOrNone(vacationRate),
    extraTaxCents: requireZeroOrMore(extraTax, 'Enter the extra tax per pay as an amount, like 50, or leave it blank.'),
    heldCents: requireZeroOrMore(
      held,
      'Enter the amount to hold back each pay as an amount, like 100, or leave it blank.',
    ),
  };
}
