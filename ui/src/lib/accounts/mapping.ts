/** The two ways in which an account is placed at tax time. */
import { coreApi } from '$lib/api/core';
import type { Account, AccountType } from '$lib/api/generated/ledger';
import { isIncomeStatement } from '$lib/ledger/accounts';
import { gifiDescriptions, gifiSuggestions, isGifiTotal } from './gifi-codes';
import { t2125Label, t2125Suggestions } from './t2125-lines';

export interface Mapping {
  name: string;
  label: string;
  stored: (account: Account) => string | null;
  /** What applies, which may follow from something else while nothing is stored. */
  effective: (account: Account) => string | null;
  describe: (code: string) => string;
  suggestions: (type: AccountType) => [code: string, description: string][];
  save: (accountId: number, code: string | null) => Promise<unknown>;
}

const gifiMapping: Mapping = {
  name: 'GIFI',
  label: 'GIFI code',
  stored: (account) => account.gifiCode,
  // A total, which books from before it was refused may hold, places the account nowhere.
  effective: ({ gifiCode }) => (gifiCode !== null && !isGifiTotal(gifiCode) ? gifiCode : null),
  describe: (code) => gifiDescriptions[code] ?? '',
  suggestions: gifiSuggestions,
  save: coreApi.setAccountGifi,
};

const t2125Mapping: Mapping = {
  name: 'T2125',
  label: 'T2125 line',
  stored: (account) => account.t2125Line,
  effective: (account) => account.t2125Effective,
  describe: t2125Label,
  suggestions: t2125Suggestions,
  save: coreApi.setAccountT2125,
};

export function mappingFor(type: AccountType, unincorporated: boolean): Mapping {
  return unincorporated && isIncomeStatement(type) ? t2125Mapping : gifiMapping;
}

/** Empty when every active account has its place on the company's tax form. */
export function unmappedWarning(accounts: Account[], unincorporated: boolean): string {
  const count = accounts.filter(
    ({ isActive, type, t2125Effective, gifiCode }) =>
      isActive &&
      (unincorporated ? isIncomeStatement(type) && !t2125Effective : gifiCode === null || isGifiTotal(gifiCode)),
  ).length;
  if (count === 0) return '';
  const [have, are] = count === 1 ? ['account has', "it's"] : ['accounts have', "they're"];
  return unincorporated
    ? `${count} active income or expense ${have} no T2125 line, so ${are} left off the T2125 report.`
    : `${count} active ${have} no GIFI code. Accounts without one can't be placed on the T2 financial statements.`;
}
