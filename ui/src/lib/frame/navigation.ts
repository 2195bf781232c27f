/** What the sidebar lists for a company, and which item stands for the page being shown. */
import type { CompanySummary } from '$lib/api/generated/companies';
import { featureModules, navGroupLabels, type NavEntry, type NavGroupKey } from '$lib/company/modules';
import { isUnincorporated } from '$lib/company/structures';
import { readStoredJson, writeStored } from '$lib/stored';
import { entriesOf } from '$lib/text';

export interface NavGroup {
  key: NavGroupKey;
  label: string;
  items: { label: string; path: string }[];
}

export function navGroups(
  company: Pick<CompanySummary, 'modules' | 'businessStructure' | 'accountantCopy'>,
): NavGroup[] {
  const unincorporated = isUnincorporated(company.businessStructure);
  const ownersDraws: NavEntry[] = unincorporated ? [["Owner's Draws", '/owner-draws', 'accounting']] : [];
  const entries: NavEntry[] = [
    ['General Journal', '/journal', 'accounting'],
    ['Recurring Entries', '/journal/recurring', 'accounting'],
    ['Chart of Accounts', '/accounts', 'accounting'],
    ...ownersDraws,
    ['Reconcile Accounts', '/reconcile', 'accounting'],
    [company.accountantCopy ? 'Send Changes to Client' : 'Your Accountant', '/accountant', 'accounting'],
    ['Profit & Loss', '/reports/profit-and-loss', 'reports'],
    ['Balance Sheet', '/reports/balance-sheet', 'reports'],
    ['Trial Balance', '/reports/trial-balance', 'reports'],
    ['General Ledger', '/reports/ledger', 'reports'],
    ...featureModules.filter((module) => company.modules.includes(module.key)).flatMap((module) => module.nav),
    unincorporated
      ? ['T2125 (self-employed)', '/reports/t2125', 'reports']
      : ['GIFI (for the T2)', '/reports/gifi', 'reports'],
  ];
  return entriesOf(navGroupLabels)
    .map(([key, label]) => ({
      key,
      label,
      items: entries.filter(([, , group]) => group === key).map(([label, path]) => ({ label, path })),
    }))
    .filter((group) => group.items.length > 0);
}

/**
 * Pages whose address lies outside the item they belong to: a vendor's refund is listed with the bill payments, a credit
 * is applied as a payment is, and an ROE is listed on its employee's page.
 */
const belongings: [under: string, item: string][] = [
  ['/payables/refunds', '/payables/payments'],
  ['/payables/apply', '/payables/payments'],
  ['/sales/apply', '/sales/payments'],
  ['/payroll/roes', '/payroll/employees'],
];

const lies = (current: string, path: string) => current === path || current.startsWith(`${path}/`);

/** The longest item path that the current one lies under. */
export function activePath(groups: NavGroup[], current: string): string | undefined {
  const page = belongings.find(([under]) => lies(current, under))?.[1] ?? current;
  return ['/', '/help', '/settings', ...groups.flatMap((group) => group.items.map((item) => item.path))]
    .filter((path) => lies(page, path))
    .sort((a, b) => b.length - a.length)[0];
}

const foldedKey = 'nav-folded';

export function readFolded(): NavGroupKey[] {
  const stored = readStoredJson(foldedKey);
  return Array.isArray(stored) ? stored.filter((key) => Object.hasOwn(navGroupLabels, key)) : [];
}

export function writeFolded(groups: NavGroupKey[]): void {
  writeStored(foldedKey, JSON.stringify(groups));
}
