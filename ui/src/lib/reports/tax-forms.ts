/** The GIFI statements and the T2125, as they are shown, exported and copied. */
import { gifiLabel } from '$lib/accounts/gifi-codes';
import { t2125Label } from '$lib/accounts/t2125-lines';
import type { GifiStatements, T2125Statement, TaxLine } from '$lib/api/generated/reports';
import type { CsvFile } from '$lib/csv';
import { formatLongDate } from '$lib/dates';
import { plainMoney } from '$lib/money';

export interface TaxForm {
  fileName: string;
  codeHeading: string;
  /** A section's `date` is shown after its heading, and not exported. */
  sections: { heading: string; date?: string; lines: TaxLine[] }[];
  label: (code: string) => string;
}

export function gifiForm(report: GifiStatements): TaxForm {
  return {
    fileName: `GIFI ${report.from} to ${report.to}`,
    codeHeading: 'GIFI',
    sections: [
      { heading: 'Schedule 100 – Balance sheet', date: formatLongDate(report.to), lines: report.balanceSheet },
      { heading: 'Schedule 100 – Retained earnings', lines: report.retainedEarnings },
      { heading: 'Schedule 125 – Income statement', lines: report.incomeStatement },
    ],
    label: gifiLabel,
  };
}

export function t2125Form(report: T2125Statement): TaxForm {
  return {
    fileName: `T2125 ${report.from} to ${report.to}`,
    codeHeading: 'Line',
    sections: [
      { heading: 'Part 3C – Gross business or professional income', lines: report.income },
      { heading: 'Part 3D – Cost of goods sold and gross profit', lines: report.costOfGoodsSold },
      { heading: 'Part 4 – Net income (loss) before adjustments', lines: report.expenses },
      { heading: 'Part 9 – Details of equity', lines: report.equity },
    ].filter((section) => section.lines.length > 0),
    label: t2125Label,
  };
}

export function taxFormCsv({ fileName, codeHeading, sections, label }: TaxForm): CsvFile {
  const rows = sections.flatMap(({ heading, lines }) => [
    [heading.replace('–', '-')],
    ...lines.map(({ code, amountCents }) => [code, label(code), amountCents]),
  ]);
  return { name: fileName, rows: [[codeHeading, 'Description', 'Amount'], ...rows] };
}

/** Tab-separated, to paste into a spreadsheet or tax software. */
export function taxFormText({ sections, label }: TaxForm): string {
  return sections
    .flatMap((section) => section.lines)
    .map(({ code, amountCents }) => [code, label(code), plainMoney(amountCents)].join('\t'))
    .join('\n');
}

/** A total is asked for as a total, so that no line of its code is taken for it. */
export function totalOf(lines: TaxLine[], code: string): number {
  return lines.find((line) => line.isTotal && line.code === code)?.amountCents ?? 0;
}
