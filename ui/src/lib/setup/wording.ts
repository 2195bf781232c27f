/** What the setup questions say. */
import type { TaxCode } from '$lib/api/generated/gst_hst';
import type { Module } from '$lib/api/generated/modules';
import { isUnincorporated } from '$lib/company/structures';
import { formatHundredths, formatMoney, taxOn } from '$lib/money';
import { payrollProvinces, provinceNames, taxCodeForProvince } from '$lib/provinces';
import { listInWords } from '$lib/text';
import type { Answers, Step, YesNoStep } from './answers';

export const payrollCoverage = listInWords(payrollProvinces.map((code) => provinceNames[code]));

/** The rate the province's sales start with, such as "HST at 14%". */
export function provinceRate(taxCodes: TaxCode[], province: string): { code: TaxCode | undefined; text: string } {
  const code = taxCodes.find((taxCode) => taxCode.code === taxCodeForProvince(province));
  const text = code ? `${code.code.startsWith('HST') ? 'HST' : 'GST'} at ${formatHundredths(code.rateBp)}%` : 'GST/HST';
  return { code, text };
}

export const questions: Record<Exclude<Step, 'welcome'>, [heading: string, explanation: string]> = {
  province: [
    'Which province is your business in?',
    `We use this to pick your GST/HST rate. Bookkeeping, invoicing and GST/HST work anywhere in Canada. Payroll is available for ${payrollCoverage} for now.`,
  ],
  address: [
    'How can customers reach you?',
    'This goes on your invoices, cheques and pay stubs. Fill in what you have, or skip it for now.',
  ],
  structure: [
    'How is your business set up?',
    "This decides how your equity accounts are named and which tax report you get: the GIFI statements for a corporation's T2, or the T2125 for your personal tax return.",
  ],
  year: [
    'When does your business year start?',
    'Your reports and year-end are worked out from this. Most small businesses use January. If you have an accountant, they can tell you.',
  ],
  invoices: [
    'Do you send invoices to customers?',
    'For example, you do the work, send a bill, and the customer pays you later.',
  ],
  gst: [
    'Are you registered for GST/HST?',
    "If you are, you'll have a GST/HST number from the CRA that ends in RT 0001.",
  ],
  gstDetails: [
    'Your GST/HST details',
    'Both are on the letters the CRA sends you. You can leave the number blank and add it later.',
  ],
  bills: [
    'Do you want to keep track of bills from suppliers?',
    'Things like rent, phone, supplies, or stock you buy, whether you pay right away or later.',
  ],
  inventory: [
    'Do you buy products to resell?',
    'For example, a store that buys clothing or shoes and sells them to customers.',
  ],
  scanning: [
    'Would you like to scan supplier invoices?',
    'Take a photo or pick a PDF of an invoice, and the program reads it and fills in the bill for you to check. It saves a lot of typing.',
  ],
  payroll: ['Do you pay employees?', 'People on your payroll who get a pay cheque with CPP, EI and tax taken off.'],
  payrollDetails: [
    'Your payroll account',
    'The CRA gives you a payroll account number when you register as an employer. It goes on your remittances and T4s. You can leave it blank and add it later.',
  ],
  summary: ["You're all set", "Here's what we'll turn on for you. Bookkeeping and reports are always included."],
};

export const yesNoHints: Record<YesNoStep, [yes: string, no: string]> = {
  invoices: [
    "We'll turn on invoices, customers and payments received.",
    'Customers pay on the spot, like at a shop counter. You can record your sales as journal entries, with any GST/HST you charge on a line of its own.',
  ],
  bills: [
    "Recommended for almost every business. You'll always know what you owe and to whom.",
    'You can still record spending as journal entries, with any GST/HST you pay on a line of its own.',
  ],
  inventory: [
    "We'll track what you buy, item by item, and help with your year-end stock count.",
    'You sell services, or what you buy gets used up in the business.',
  ],
  scanning: [
    "It uses an AI service (Claude, ChatGPT or Gemini) with your own account. We'll show you where to add it.",
    "You'll type bills in yourself.",
  ],
  payroll: ['Pay runs, pay stubs, CRA remittances, T4s and ROEs.', "It's just you, or you only pay contractors."],
};

export const moduleSummaries: Record<Module, string> = {
  sales: 'Send invoices and track who has paid you.',
  sales_tax: 'Add GST/HST to your sales, claim it back on purchases, and get your return ready.',
  purchases: 'Enter bills and receipts from suppliers and see what you owe.',
  inventory: 'Keep track of the products you buy to resell.',
  invoice_scanning: 'Take a photo of a supplier invoice and have it filled in for you.',
  payroll: 'Pay employees with deductions worked out, print pay stubs and get T4s ready.',
  held_pay: "Hold back part of an employee's pay when they ask, and give it back later.",
};

/**
 * How a sale or a purchase without a document of its own keeps its tax, worked through at the province's rate: the
 * tax goes on a line of its own, or the return never sees it.
 */
function taxedEntrySteps(answers: Answers, taxCodes: TaxCode[]): string[] {
  if (answers.gst !== 'yes') return [];
  const { code, text } = provinceRate(taxCodes, answers.province ?? '');
  const taxed = (beforeTax: number) => {
    const tax = code ? taxOn(beforeTax, code.rateBp) : 0;
    return { total: formatMoney(beforeTax + tax), beforeTax: formatMoney(beforeTax), tax: formatMoney(tax) };
  };
  const sale = taxed(100000);
  const purchase = taxed(5000);
  return [
    answers.invoices === false &&
      (code
        ? `Record each day's sales as a journal entry, with the tax on a line of its own: for ${sale.total} taken with ${text}, debit the bank ${sale.total}, credit Sales ${sale.beforeTax} and credit HST/GST Collected ${sale.tax}.`
        : "Record each day's sales as a journal entry, with the tax on a line of its own: credit Sales with the amount before tax and HST/GST Collected with the tax."),
    answers.bills === false &&
      (code
        ? `Record what you buy as journal entries, with the tax on a line of its own: for a receipt of ${purchase.total} with ${text}, debit the expense ${purchase.beforeTax} and HST/GST Paid ${purchase.tax}, and credit the bank ${purchase.total}.`
        : 'Record what you buy as journal entries, with the tax on a line of its own: debit the expense with the amount before tax and HST/GST Paid with the tax.'),
  ].filter((step) => typeof step === 'string');
}

export function nextSteps(answers: Answers, taxCodes: TaxCode[] = []): string[] {
  return [
    ...taxedEntrySteps(answers, taxCodes),
    answers.payroll && 'Add your employees under Payroll › Employees.',
    answers.bills &&
      answers.scanning &&
      'Add your AI key in Settings › Invoice Scanning so scanning can read your invoices.',
    answers.invoices &&
      'Check your invoice numbers, and connect Stripe if you want online payments, in Settings › Invoicing.',
    isUnincorporated(answers.structure) &&
      "Record money you take out for yourself under Accounting › Owner's Draws, not as wages or expenses.",
    'Moving from QuickBooks Online or Wave? Bring your accounts and balances across with Settings › Import.',
    'Not sure where to start? Help, at the bottom of the menu, explains each screen.',
  ].filter((step) => typeof step === 'string');
}
