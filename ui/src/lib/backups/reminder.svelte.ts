/** What the backup reminder knows about the open company. */
import { backupApi } from '$lib/api/backups';
import type { BackupFolderInfo } from '$lib/api/generated/backups';
import type { CompanySummary } from '$lib/api/generated/companies';

class BackupReminder {
  /** Null when there is nothing to remind about: no company, the demo, or a status that couldn't be read. */
  status = $state.raw<BackupFolderInfo | null>(null);
  dismissed = $state(false);

  #wanted = false;
  #latest = 0;

  /** Starts afresh for a company that has just been opened, or for none. */
  async follow(company: CompanySummary | null): Promise<void> {
    this.#wanted = company !== null && !company.demo;
    this.dismissed = false;
    this.status = null;
    await this.refresh();
  }

  /** Never rejects. */
  async refresh(): Promise<void> {
    await this.take(this.#wanted ? backupApi.status() : Promise.resolve(null)).catch(() => {});
  }

  /** Passes on a command's answer, and keeps it unless a newer request has overtaken it. */
  async take<Status extends BackupFolderInfo | null>(answer: Promise<Status>): Promise<Status> {
    const request = ++this.#latest;
    const status = await answer;
    if (request === this.#latest && this.#wanted) this.status = status;
    return status;
  }
}

export const backupReminder = new BackupReminder();
