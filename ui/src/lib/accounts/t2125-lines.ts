/** The lines of form T2125, and which of them an account may be put on. */
import type { AccountType } from '$lib/api/generated/ledger';

const lineNames: Record<string, string> = {
  8000: 'Adjusted gross sales (sales, commissions and fees, less GST/HST, returns and discounts)',
  8230: 'Other income',
  8299: 'Gross business income',
  8300: 'Opening inventory',
  8320: 'Purchases during the year (net of returns, allowances and discounts)',
  8340: 'Direct wage costs',
  8360: 'Subcontracts',
  8450: 'Other costs',
  8500: 'Closing inventory',
  8518: 'Cost of goods sold',
  8519: 'Gross profit',
  8521: 'Advertising',
  8523: 'Meals and entertainment',
  8590: 'Bad debts',
  8690: 'Insurance',
  8710: 'Interest and bank charges',
  8760: 'Business taxes, licences and memberships',
  8810: 'Office expenses',
  8811: 'Office stationery and supplies',
  8860: 'Professional fees (includes legal and accounting fees)',
  8871: 'Management and administration fees',
  8910: 'Rent',
  8960: 'Repairs and maintenance',
  9060: "Salaries, wages and benefits (including employer's contributions)",
  9180: 'Property taxes',
  9200: 'Travel expenses',
  9220: 'Utilities',
  9224: 'Fuel costs (except for motor vehicles)',
  9275: 'Delivery, freight and express',
  9281: 'Motor vehicle expenses (not including CCA)',
  9936: 'Capital cost allowance (CCA)',
  9270: 'Other expenses',
  9368: 'Total expenses',
  9369: 'Net income (loss) before adjustments',
  9931: 'Total business liabilities',
  9932: 'Drawings in the current year',
  9933: 'Capital contributions in the current year',
  '0000': 'Leave off the T2125',
};

const linesByType: Partial<Record<AccountType, string>> = {
  revenue: '8000 8230 0000',
  cost_of_sales: '8320 8340 8360 8450 8500 0000',
  expense:
    '8521 8523 8590 8690 8710 8760 8810 8811 8860 8871 8910 8960 9060 9180 9200 9220 9224 9275 9281 9936 9270 0000',
};

export function t2125Label(line: string): string {
  return lineNames[line] ?? '';
}

export function t2125Suggestions(type: AccountType): [line: string, name: string][] {
  return (linesByType[type]?.split(' ') ?? []).map((line) => [
    line,
    line === '8500' ? 'Year-end inventory adjustment (uses opening and closing inventory)' : t2125Label(line),
  ]);
}
