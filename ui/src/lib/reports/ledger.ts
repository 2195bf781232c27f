/** The general ledger as it is shown and exported. */
import type { LedgerAccount, LedgerLine } from '$lib/api/generated/reports';
import type { CsvFile } from '$lib/csv';
import type { Period } from '$lib/dates';
import { runsOnDebitSide } from '$lib/ledger/accounts';

export interface LedgerRow {
  kind: 'opening' | 'line' | 'closing';
  date: string;
  text: string;
  debitCents: number;
  creditCents: number;
  /** Positive when the account is on its usual side. */
  balanceCents: number;
}

export function ledgerHref(accountId: number, { from, to }: Period): string {
  return `/reports/ledger?account=${accountId}&from=${from}&to=${to}`;
}

export function lineText({ memo, description }: LedgerLine): string {
  return memo && description && description !== memo ? `${memo} · ${description}` : memo || description;
}

export function ledgerRows(account: LedgerAccount, { from, to }: Period): LedgerRow[] {
  const sign = runsOnDebitSide(account.type) ? 1 : -1;
  const row = (
    kind: LedgerRow['kind'],
    date: string,
    text: string,
    balance: number,
    debitCents = 0,
    creditCents = 0,
  ) => ({
    kind,
    date,
    text,
    debitCents,
    creditCents,
    balanceCents: sign * balance,
  });
  return [
    row('opening', from, 'Opening balance', account.openingCents),
    ...account.lines.map((line) =>
      row('line', line.date, lineText(line), line.balanceCents, line.debitCents, line.creditCents),
    ),
    row('closing', to, 'Closing balance', account.closingCents),
  ];
}

export function ledgerCsv(report: Period & { accounts: LedgerAccount[] }): CsvFile {
  const rows = report.accounts.flatMap((account) =>
    ledgerRows(account, report).map((row) => [
      account.number,
      account.name,
      row.date,
      row.text,
      row.debitCents || null,
      row.creditCents || null,
      row.balanceCents,
    ]),
  );
  return {
    name: `General ledger ${report.from} to ${report.to}`,
    rows: [['Account', 'Name', 'Date', 'Description', 'Debit', 'Credit', 'Balance'], ...rows],
  };
}
