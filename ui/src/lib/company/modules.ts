/** The features that a company turns on or off, in the back end's order. */
import type { Module } from '$lib/api/generated/modules';

export const navGroupLabels = {
  sales: 'Sales',
  purchases: 'Purchases',
  inventory: 'Inventory',
  payroll: 'Payroll',
  accounting: 'Accounting',
  reports: 'Reports',
};
export type NavGroupKey = keyof typeof navGroupLabels;
export type NavEntry = [label: string, path: string, group: NavGroupKey];

export interface FeatureModule {
  key: Module;
  name: string;
  description: string;
  requires?: Module;
  nav: NavEntry[];
}

export const featureModules: FeatureModule[] = [
  {
    key: 'sales_tax',
    name: 'GST/HST',
    description: 'Charge sales tax, claim input tax credits and prepare your GST/HST return.',
    nav: [['GST/HST Returns', '/gst-hst', 'accounting']],
  },
  {
    key: 'purchases',
    name: 'Purchases & Payables',
    description: 'Track vendors, enter bills and see what you owe.',
    nav: [
      ['Bills', '/payables', 'purchases'],
      ['Bill Payments', '/payables/payments', 'purchases'],
      ['Vendors', '/payables/vendors', 'purchases'],
      ['Payables Aging', '/payables/aging', 'reports'],
      ['Owed to Owner', '/payables/owner', 'purchases'],
    ],
  },
  {
    key: 'sales',
    name: 'Sales & Invoicing',
    description:
      'Send invoices to customers, record the payments you receive, and optionally let customers pay online with Stripe.',
    nav: [
      ['Invoices', '/sales', 'sales'],
      ['Payments Received', '/sales/payments', 'sales'],
      ['Customers', '/sales/customers', 'sales'],
      ['Receivables Aging', '/sales/aging', 'reports'],
    ],
  },
  {
    key: 'inventory',
    name: 'Inventory',
    description: 'Track the items you buy for resale and your year-end stock count.',
    requires: 'purchases',
    nav: [
      ['Items', '/inventory', 'inventory'],
      ['Purchases by Item', '/inventory/purchases', 'reports'],
      ['Stock Counts', '/inventory/counts', 'inventory'],
    ],
  },
  {
    key: 'invoice_scanning',
    name: 'Invoice Scanning',
    description:
      'Scan a supplier invoice and have AI fill in the bill for you to review. Uses your own Claude, ChatGPT or Gemini API key.',
    requires: 'purchases',
    nav: [['Scan Invoice', '/payables/scan', 'purchases']],
  },
  {
    key: 'payroll',
    name: 'Payroll',
    description:
      'Pay employees with CPP, EI and income tax worked out, print pay stubs, track CRA remittances, and prepare T4s and ROEs.',
    nav: [
      ['Pay Runs', '/payroll', 'payroll'],
      ['Employees', '/payroll/employees', 'payroll'],
      ['Remittances', '/payroll/remittances', 'payroll'],
      ['T4 Year-End', '/payroll/year-end', 'payroll'],
    ],
  },
  {
    key: 'held_pay',
    name: 'Hold Pay for Employees',
    description:
      "Hold back part of an employee's pay at their request, such as for a bill coming up, and keep track of it until you give it back.",
    requires: 'payroll',
    nav: [['Held Pay', '/payroll/held', 'payroll']],
  },
];

export const defaultModules: Module[] = ['purchases'];

export function moduleName(key: string): string {
  return featureModules.find((module) => module.key === key)?.name ?? key;
}

/** Turning a module on brings in what it needs; turning it off takes out what needs it. */
export function toggleModule(enabled: Module[], key: Module, on: boolean): Module[] {
  const chosen = new Set(enabled);
  function visit(visited: Module) {
    if (chosen.has(visited) === on) return;
    if (on) chosen.add(visited);
    else chosen.delete(visited);
    for (const module of featureModules) {
      if (on && module.key === visited && module.requires) visit(module.requires);
      if (!on && module.requires === visited) visit(module.key);
    }
  }
  visit(key);
  return featureModules.map((module) => module.key).filter((module) => chosen.has(module));
}
