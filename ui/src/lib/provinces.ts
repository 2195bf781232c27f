export const provinceNames: Record<string, string> = {
  AB: 'Alberta',
  BC: 'British Columbia',
  MB: 'Manitoba',
  NB: 'New Brunswick',
  NL: 'Newfoundland and Labrador',
  NS: 'Nova Scotia',
  NT: 'Northwest Territories',
  NU: 'Nunavut',
  ON: 'Ontario',
  PE: 'Prince Edward Island',
  QC: 'Quebec',
  SK: 'Saskatchewan',
  YT: 'Yukon',
};

/** Where payroll can work out deductions. */
export const payrollProvinces = ['NS', 'NB', 'PE', 'NL'];

/** Sales taxes that a province charges beside the GST. The program doesn't track them. */
export const provincialTaxNames: Record<string, string | undefined> = { BC: 'PST', MB: 'RST', QC: 'QST', SK: 'PST' };

const harmonizedCodes: Record<string, string | undefined> = {
  NS: 'HST-NS',
  ON: 'HST-ON',
  NB: 'HST-15',
  NL: 'HST-15',
  PE: 'HST-15',
};

export function taxCodeForProvince(code: string): string {
  return harmonizedCodes[code] ?? 'GST';
}
