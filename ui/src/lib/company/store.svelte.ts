/** The page's copy of the open company, and everything that changes it. */
import { goto } from '$app/navigation';
import { coreApi } from '$lib/api/core';
import type { CompanyDetails, CompanySummary } from '$lib/api/generated/companies';
import type { Module } from '$lib/api/generated/modules';
import { backupReminder } from '$lib/backups/reminder.svelte';
import { fiscalYearRange, type Period } from '$lib/dates';

class CompanyStore {
  company = $state.raw<CompanySummary | null>(null);
  /** False until the back end has said whether a company is open. */
  ready = $state(false);
  /** Goes up when other books take the place of the open ones, so that the page being shown starts afresh. */
  edition = $state(0);

  async start(): Promise<void> {
    await this.reload();
    this.ready = true;
    await backupReminder.follow(this.company);
  }

  async reload(): Promise<void> {
    this.company = await coreApi.currentCompany();
  }

  async open(file: string): Promise<void> {
    await this.#show(await coreApi.openCompany(file));
  }

  async openDemo(): Promise<void> {
    await this.#show(await coreApi.openDemo());
  }

  /** Other books open at their Home: the address of the last company's page names a record of that company alone. */
  async #show(company: CompanySummary): Promise<void> {
    await goto('/', { replaceState: true });
    this.company = company;
    await backupReminder.follow(company);
  }

  async resetDemo(): Promise<void> {
    this.company = await coreApi.resetDemo();
    this.edition++;
  }

  async close(): Promise<void> {
    await coreApi.closeCompany();
    this.company = null;
    await backupReminder.follow(null);
  }

  async setModules(modules: Module[]): Promise<void> {
    this.merge({ modules: await coreApi.setModules(modules) });
  }

  async updateDetails(details: CompanyDetails): Promise<void> {
    this.merge(await coreApi.updateCompanyDetails(details));
  }

  /** Takes in what a command has just reported. */
  merge(changes: Partial<CompanySummary>): void {
    if (this.company) this.company = { ...this.company, ...changes };
  }
}

export const companyStore = new CompanyStore();

/** Shows the setup questions again, over a company that has been set up. */
export const setupRerun = $state({ open: false });

/** For a page: pages are drawn only while a company is open. */
export function currentCompany(): CompanySummary {
  return companyStore.company!;
}

export function hasModule(key: Module): boolean {
  return companyStore.company?.modules.includes(key) ?? false;
}

export function currentFiscalYear(offset = 0): Period {
  return fiscalYearRange(currentCompany().fiscalYearStartMonth, undefined, offset);
}
