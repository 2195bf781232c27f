/** The company's details while they are being typed. */
import type { CompanyDetails } from '$lib/api/generated/companies';
import { isUnincorporated } from '$lib/company/structures';

const textKeys = [
  'name',
  'legalName',
  'businessNumber',
  'gstHstNumber',
  'payrollNumber',
  'provincialRegistryId',
  'addressLine1',
  'addressLine2',
  'city',
  'postalCode',
  'phone',
  'email',
  'website',
] as const;

export function detailsForm(company: CompanyDetails): CompanyDetails {
  const texts = Object.fromEntries(textKeys.map((key) => [key, company[key] ?? '']));
  const { province, fiscalYearStartMonth, businessStructure } = company;
  return { ...(texts as Record<(typeof textKeys)[number], string>), province, fiscalYearStartMonth, businessStructure };
}

export function structureHint(chosen: string | null, stored: string | null): string {
  if (chosen && chosen !== stored) {
    return "Saving renames the starter equity accounts (3000, 3100, 3200) to suit, unless you've renamed them yourself.";
  }
  return isUnincorporated(chosen)
    ? "You get the T2125 report and Owner's Draws."
    : 'Corporations get the GIFI report for the T2.';
}
