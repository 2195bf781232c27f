/** The balance sheet and the profit and loss, as they are shown and exported. */
import type { BalanceSheet, ProfitAndLoss, ReportSection } from '$lib/api/generated/reports';
import type { CsvRow } from '$lib/csv';
import { formatLongDate, type Period } from '$lib/dates';
import { accountLabel } from '$lib/ledger/accounts';
import { ledgerHref } from './ledger';

export interface StatementRow {
  kind: 'heading' | 'line' | 'none' | 'total' | 'grand total';
  label: string;
  cents?: number;
  href?: string;
}

const row = (kind: StatementRow['kind'], label: string, cents?: number): StatementRow => ({ kind, label, cents });
const netLabel = (cents: number) => (cents < 0 ? 'Net Loss' : 'Net Income');

function accountRows({ lines }: ReportSection, period: Period): StatementRow[] {
  return lines.map((line) => ({
    ...row('line', accountLabel(line), line.amountCents),
    href: ledgerHref(line.accountId, period),
  }));
}

function sectionRows(
  heading: string,
  section: ReportSection,
  period: Period,
  ending: StatementRow['kind'] = 'total',
): StatementRow[] {
  return [
    row('heading', heading),
    ...(section.lines.length > 0 ? accountRows(section, period) : [row('none', 'None')]),
    row(ending, `Total ${heading}`, section.totalCents),
  ];
}

export function balanceSheetRows(sheet: BalanceSheet): StatementRow[] {
  const period = { from: sheet.fiscalYearStart, to: sheet.asOf };
  const { priorYearsEarningsCents: earlier, currentEarningsCents: current } = sheet;
  return [
    ...sectionRows('Assets', sheet.assets, period, 'grand total'),
    ...sectionRows('Liabilities', sheet.liabilities, period),
    row('heading', 'Equity'),
    ...accountRows(sheet.equity, period),
    ...(earlier === 0 ? [] : [row('line', 'Earnings from prior years', earlier)]),
    row('line', `${netLabel(current)}, ${formatLongDate(period.from)} to date`, current),
    row('total', 'Total Equity', sheet.totalEquityCents),
    row('grand total', 'Total Liabilities & Equity', sheet.totalLiabilitiesAndEquityCents),
  ];
}

export function profitAndLossRows(report: ProfitAndLoss): StatementRow[] {
  return [
    ...sectionRows('Revenue', report.revenue, report),
    ...sectionRows('Cost of Sales', report.costOfSales, report),
    row('total', 'Gross Profit', report.grossProfitCents),
    ...sectionRows('Expenses', report.expenses, report),
    row('grand total', netLabel(report.netIncomeCents), report.netIncomeCents),
  ];
}

const csvColumns = ['Account', 'Name', 'Amount'];

function csvLines(heading: string, { lines }: ReportSection): CsvRow[] {
  return [[heading], ...lines.map((line) => [line.number, line.name, line.amountCents])];
}

function csvSection(heading: string, section: ReportSection): CsvRow[] {
  return [...csvLines(heading, section), ['', `Total ${heading.toLowerCase()}`, section.totalCents]];
}

export function balanceSheetCsv(sheet: BalanceSheet) {
  return {
    name: `Balance sheet ${sheet.asOf}`,
    title: `Balance sheet at ${sheet.asOf}`,
    rows: [
      csvColumns,
      ...csvSection('Assets', sheet.assets),
      ...csvSection('Liabilities', sheet.liabilities),
      ...csvLines('Equity', sheet.equity),
      ['', 'Earnings from prior years', sheet.priorYearsEarningsCents],
      ['', `Net income, ${sheet.fiscalYearStart} to date`, sheet.currentEarningsCents],
      ['', 'Total equity', sheet.totalEquityCents],
      ['', 'Total liabilities and equity', sheet.totalLiabilitiesAndEquityCents],
    ],
  };
}

export function profitAndLossCsv(report: ProfitAndLoss) {
  return {
    name: `Profit and loss ${report.from} to ${report.to}`,
    rows: [
      csvColumns,
      ...csvSection('Revenue', report.revenue),
      ...csvSection('Cost of sales', report.costOfSales),
      ['', 'Gross profit', report.grossProfitCents],
      ...csvSection('Expenses', report.expenses),
      ['', report.netIncomeCents < 0 ? 'Net loss' : 'Net income', report.netIncomeCents],
    ],
  };
}
