/** The setup questions as data: what was answered, which step comes next, and what the answers come to. */
import type { CompanyDetails, CompanySummary } from '$lib/api/generated/companies';
import type { FilingFrequency } from '$lib/api/generated/gst_hst';
import type { Module } from '$lib/api/generated/modules';
import { featureModules } from '$lib/company/modules';

export type YesNoStep = 'invoices' | 'bills' | 'inventory' | 'scanning' | 'payroll';
export type Step =
  | YesNoStep
  | 'welcome'
  | 'province'
  | 'address'
  | 'structure'
  | 'year'
  | 'gst'
  | 'gstDetails'
  | 'payrollDetails'
  | 'summary';

export interface Answers extends Record<YesNoStep, boolean | null> {
  province: string | null;
  address: Record<'addressLine1' | 'city' | 'postalCode' | 'phone' | 'email', string>;
  structure: string | null;
  year: number;
  gst: 'yes' | 'no' | 'unsure' | null;
  gstHstNumber: string;
  frequency: FilingFrequency;
  payrollNumber: string;
}

/** A company that was set up before starts from what it has. */
export function initialAnswers(company: CompanySummary): Answers {
  const has = (module: Module) => (company.setupDone ? company.modules.includes(module) : null);
  return {
    province: company.province,
    address: {
      addressLine1: company.addressLine1 ?? '',
      city: company.city ?? '',
      postalCode: company.postalCode ?? '',
      phone: company.phone ?? '',
      email: company.email ?? '',
    },
    structure: company.businessStructure,
    year: company.fiscalYearStartMonth,
    invoices: has('sales'),
    bills: has('purchases'),
    inventory: has('inventory'),
    scanning: has('invoice_scanning'),
    payroll: has('payroll'),
    gst: company.setupDone ? (has('sales_tax') ? 'yes' : 'no') : null,
    gstHstNumber: company.gstHstNumber ?? '',
    frequency: 'annual',
    payrollNumber: company.payrollNumber ?? '',
  };
}

export function stepsFor({ gst, bills, payroll }: Answers): Step[] {
  const when = (condition: boolean | null, ...steps: Step[]) => (condition ? steps : []);
  return [
    ...when(true, 'welcome', 'province', 'address', 'structure', 'year', 'invoices', 'gst'),
    ...when(gst === 'yes', 'gstDetails'),
    'bills',
    ...when(bills, 'inventory', 'scanning'),
    'payroll',
    ...when(payroll, 'payrollDetails'),
    'summary',
  ];
}

const normalise = (code: string) => code.replace(/\s/g, '').toUpperCase();

function addressProblem({ postalCode, email }: Answers['address']): string {
  if (!/^(([A-Z]\d){3})?$/.test(normalise(postalCode))) return 'Postal code should look like A1A 1A1.';
  if (!/^([^@\s]+@[^@\s]+\.[^@\s]+)?$/.test(email.trim())) return "That email address doesn't look right.";
  return '';
}

/** Both CRA program accounts begin with the one business number. */
function numberProblem(tag: 'RT' | 'RP', answers: Answers, businessNumber: string | null): string {
  const [label, typed, otherLabel, other] =
    tag === 'RT'
      ? ['GST/HST', answers.gstHstNumber, 'payroll', answers.payrollNumber]
      : ['Payroll', answers.payrollNumber, 'GST/HST', answers.gst === 'yes' ? answers.gstHstNumber : ''];
  const number = normalise(typed);
  if (number === '') return '';
  if (!new RegExp(`^\\d{9}${tag}\\d{4}$`).test(number)) {
    return `Your ${label} number should look like 123456789 ${tag} 0001: your 9-digit business number, ${tag}, then 4 digits.`;
  }
  if (businessNumber) {
    return number.startsWith(businessNumber)
      ? ''
      : `Your ${label} number should start with your business number, ${businessNumber}.`;
  }
  const agrees = normalise(other) === '' || normalise(other).slice(0, 9) === number.slice(0, 9);
  return agrees ? '' : `This should start with the same 9 digits as your ${otherLabel} number.`;
}

/** What stops the user moving on from the step; empty when nothing does. */
export function problemWith(step: Step, answers: Answers, businessNumber: string | null): string {
  switch (step) {
    case 'welcome':
    case 'year':
    case 'summary':
      return '';
    case 'province':
      return answers.province ? '' : 'Choose where your business is.';
    case 'address':
      return addressProblem(answers.address);
    case 'gstDetails':
      return numberProblem('RT', answers, businessNumber);
    case 'payrollDetails':
      return numberProblem('RP', answers, businessNumber);
    default:
      return answers[step] === null ? 'Choose an answer to carry on.' : '';
  }
}

/** A feature that no question asks about, such as held pay, stays as it is in `current` while what it needs is on. */
export function chosenModules(answers: Answers, current: readonly Module[]): Module[] {
  const asked: Partial<Record<Module, boolean | null>> = {
    sales_tax: answers.gst === 'yes',
    purchases: answers.bills,
    sales: answers.invoices,
    inventory: answers.bills && answers.inventory,
    invoice_scanning: answers.bills && answers.scanning,
    payroll: answers.payroll,
  };
  const chosen = featureModules.filter(({ key }) => (key in asked ? asked[key] : current.includes(key)));
  const keys = chosen.map(({ key }) => key);
  return chosen.filter(({ requires }) => !requires || keys.includes(requires)).map(({ key }) => key);
}

export function detailsFrom(answers: Answers, company: CompanyDetails): CompanyDetails {
  const gstHstNumber = answers.gst === 'yes' ? normalise(answers.gstHstNumber) || null : company.gstHstNumber;
  const payrollNumber = answers.payroll ? normalise(answers.payrollNumber) || null : company.payrollNumber;
  return {
    ...company,
    ...answers.address,
    businessNumber: company.businessNumber ?? (gstHstNumber ?? payrollNumber)?.slice(0, 9) ?? null,
    gstHstNumber,
    payrollNumber,
    province: answers.province,
    fiscalYearStartMonth: answers.year,
    businessStructure: answers.structure,
  };
}
