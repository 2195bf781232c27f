import { action } from '$lib/action.svelte';
import { coreApi } from '$lib/api/core';
import type { Account } from '$lib/api/generated/ledger';
import { backupReminder } from '$lib/backups/reminder.svelte';

/** The steps of an import: files are read into a preview, its plan is edited in place, and the import gives a result. */
export class ImportFlow<Preview, Result> {
  readonly working = action();
  preview = $state<Preview | null>(null);
  chart = $state.raw<Account[]>([]);
  result = $state.raw<Result | null>(null);

  async read(preview: Promise<Preview>): Promise<void> {
    [this.preview, this.chart] = await Promise.all([preview, coreApi.listAccounts()]);
    scrollTo(0, 0);
  }

  back(): void {
    this.preview = null;
    this.working.error = '';
  }

  async finish(result: Promise<Result>): Promise<void> {
    this.result = await result;
    this.preview = null;
    void backupReminder.refresh();
    scrollTo(0, 0);
  }
}
