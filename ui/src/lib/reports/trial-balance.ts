/** The trial balance as it is shown and exported. */
import type { TrialBalance, TrialBalanceRow } from '$lib/api/generated/reports';

type Row = Omit<TrialBalanceRow, 'accountId' | 'type'> & { accountId?: number };

/** The accounts, then earlier years' earnings as if they had been closed. */
export function trialBalanceRows({ lines, priorYearsEarningsCents: earned }: TrialBalance): Row[] {
  if (earned === 0) return lines;
  const name = "Earlier years' earnings (retained earnings)";
  return [
    ...lines,
    { number: '', name, gifiCode: '3600', debitCents: Math.max(-earned, 0), creditCents: Math.max(earned, 0) },
  ];
}

export function trialBalanceCsv(report: TrialBalance) {
  return {
    name: `Trial balance ${report.asOf}`,
    title: `Trial balance at ${report.asOf}`,
    rows: [
      ['Account', 'Name', 'GIFI', 'Debit', 'Credit'],
      ...trialBalanceRows(report).map((row) => [
        row.number,
        row.name,
        row.gifiCode,
        row.debitCents || null,
        row.creditCents || null,
      ]),
      ['', 'Total', '', report.totalDebitCents, report.totalCreditCents],
    ],
  };
}
