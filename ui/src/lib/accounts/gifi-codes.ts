/** The GIFI codes that small businesses use, as the CRA's guide RC4088 words them. Other codes may be typed. */
import type { AccountType } from '$lib/api/generated/ledger';

export const gifiDescriptions: Record<string, string> = {
  1000: 'Cash and deposits',
  1001: 'Cash',
  1002: 'Deposits in Canadian banks and institutions – Canadian currency',
  1003: 'Deposits in Canadian banks and institutions – Foreign currency',
  1060: 'Accounts receivable',
  1061: 'Allowance for doubtful accounts',
  1120: 'Inventories',
  1121: 'Inventory of goods for sale',
  1122: 'Inventory parts and supplies',
  1123: 'Inventory properties',
  1124: 'Inventory of aggregates',
  1125: 'Work in progress',
  1126: 'Raw materials',
  1127: 'Inventory of securities',
  1180: 'Short-term investments',
  1240: 'Loans and notes receivable',
  1300: 'Due from shareholder(s)/director(s)',
  1480: 'Other current assets',
  1484: 'Prepaid expenses',
  1600: 'Land',
  1680: 'Buildings',
  1681: 'Accumulated amortization of buildings',
  1740: 'Machinery, equipment, furniture, and fixtures',
  1741: 'Accumulated amortization of machinery, equipment, furniture, and fixtures',
  1742: 'Motor vehicles',
  1743: 'Accumulated amortization of motor vehicles',
  1774: 'Computer equipment/software',
  1775: 'Accumulated amortization of computer equipment/software',
  1787: 'Furniture and fixtures',
  1788: 'Accumulated amortization of furniture and fixtures',
  1900: 'Other tangible capital assets',
  1901: 'Accumulated amortization of other tangible capital assets',
  2420: 'Other long-term assets',
  2600: 'Bank overdraft',
  2620: 'Amounts payable and accrued liabilities',
  2621: 'Trade payables',
  2624: 'Wages payable',
  2627: 'Employee deductions payable',
  2628: 'Withholding taxes payable',
  2680: 'Taxes payable',
  2700: 'Short-term debt',
  2707: 'Credit card loans',
  2780: 'Due to shareholder(s)/director(s)',
  2781: 'Due to individual shareholder(s)',
  2960: 'Other current liabilities',
  3140: 'Long-term debt',
  3500: 'Common shares',
  3520: 'Preferred shares',
  3540: 'Contributed and other surplus',
  3600: 'Retained earnings/deficit',
  3700: 'Dividends declared',
  8000: 'Trade sales of goods and services',
  8090: 'Investment revenue',
  8230: 'Other revenue',
  8300: 'Opening inventory',
  8320: 'Purchases/cost of materials',
  8340: 'Direct wages',
  8450: 'Other direct costs',
  8500: 'Closing inventory',
  8520: 'Advertising and promotion',
  8521: 'Advertising',
  8523: 'Meals and entertainment',
  8590: 'Bad debt expense',
  8622: "Employer's portion of employee benefits",
  8670: 'Amortization of tangible assets',
  8690: 'Insurance',
  8710: 'Interest and bank charges',
  8715: 'Bank charges',
  8716: 'Credit card charges',
  8760: 'Business taxes, licences, and memberships',
  8810: 'Office expenses',
  8811: 'Office stationery and supplies',
  8860: 'Professional fees',
  8861: 'Legal fees',
  8862: 'Accounting fees',
  8871: 'Management and administration fees',
  8910: 'Rental',
  8911: 'Real estate rental',
  8960: 'Repairs and maintenance',
  9060: 'Salaries and wages',
  9130: 'Supplies',
  9180: 'Property taxes',
  9200: 'Travel expenses',
  9220: 'Utilities',
  9225: 'Telephone and telecommunications',
  9270: 'Other expenses',
  9275: 'Delivery, freight and express',
  9281: 'Vehicle expenses',
  9990: 'Current income taxes',
};

/** The lines that the statements work out. */
const computedLabels: Record<string, string> = {
  1599: 'Total current assets',
  2599: 'Total assets',
  3139: 'Total current liabilities',
  3450: 'Total long-term liabilities',
  3499: 'Total liabilities',
  3620: 'Total shareholder equity',
  3640: 'Total liabilities and shareholder equity',
  3660: 'Retained earnings/deficit – start',
  3680: 'Net income/loss',
  3740: 'Other items affecting retained earnings',
  3849: 'Retained earnings/deficit – end',
  8089: 'Total sales of goods and services',
  8299: 'Total revenue',
  8518: 'Cost of sales',
  8519: 'Gross profit/loss',
  9367: 'Total operating expenses',
  9368: 'Total expenses',
  9970: 'Net income/loss before taxes and extraordinary items',
  9999: 'Net income/loss after taxes and extraordinary items',
};

/** Worked out by the statements from the lines above them, so no account carries one. */
const totals = new Set([
  '1599',
  '2599',
  '3139',
  '3450',
  '3499',
  '3620',
  '3640',
  '3849',
  '8089',
  '8299',
  '8518',
  '8519',
  '9367',
  '9368',
  '9970',
  '9999',
]);

export function isGifiTotal(code: string): boolean {
  return totals.has(code);
}

const codeRanges: Record<AccountType, [first: string, last: string]> = {
  asset: ['1000', '2599'],
  liability: ['2600', '3499'],
  equity: ['3500', '3849'],
  revenue: ['8000', '8299'],
  cost_of_sales: ['8300', '8519'],
  expense: ['8520', '9999'],
};

export function gifiSuggestions(type: AccountType): [code: string, description: string][] {
  const [first, last] = codeRanges[type];
  return Object.entries(gifiDescriptions).filter(([code]) => code >= first && code <= last);
}

/** The inventory codes that the statements read for opening and closing stock. */
const inventoryRange = ['1120', '1129'];

export function gifiLabel(code: string): string {
  const [firstInventory, lastInventory] = inventoryRange;
  const inventory = code >= firstInventory && code <= lastInventory ? 'Inventories' : '';
  return computedLabels[code] ?? gifiDescriptions[code] ?? inventory;
}
