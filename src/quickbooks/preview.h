// Reads the chosen reports and proposes a plan for the user to adjust. It writes nothing.
#pragma once

#include "gst_hst/periods.h"
#include "quickbooks/accounts.h"

namespace quorin::quickbooks {

/// The path of each report that was chosen.
struct ImportFiles {
    std::optional<std::string> account_list;
    std::optional<std::string> trial_balance;
    std::optional<std::string> vendors;
    std::optional<std::string> unpaid_bills;
    std::optional<std::string> employees;
};
QUORIN_RECORD(ImportFiles, account_list, trial_balance, vendors, unpaid_bills, employees)

struct Plan {
    std::optional<std::string> cut_off_date; ///< The day that the opening balances are as of.
    std::vector<AccountMap> accounts;
    std::vector<TrialBalanceLine> opening_lines;
    std::vector<VendorRow> vendors;
    std::vector<BillRow> bills;
    std::vector<EmployeeRow> employees;
    std::string pay_frequency;
    bool deactivate_unused;
};
QUORIN_RECORD(Plan, cut_off_date, accounts, opening_lines, vendors, bills, employees, pay_frequency, deactivate_unused)

struct QuickBooksPreview {
    Plan plan;
    std::vector<std::string> notes;
    std::int64_t existing_vendors;
    std::int64_t existing_entries;
    bool already_imported; ///< The import would refuse the plan's opening balances or its bills.
    bool payroll_enabled;
    /// With GST/HST on, the first return to file here after the plan's cut-off as the preview found it.
    std::optional<gst_hst::FirstReturn> first_return;
    Cents gst_hst_owed_cents; ///< What the trial balance puts into GST/HST Payable, owed to the CRA.
};
QUORIN_RECORD(QuickBooksPreview, plan, notes, existing_vendors, existing_entries, already_imported, payroll_enabled,
              first_return, gst_hst_owed_cents)

QuickBooksPreview preview(db::Connection& books, const ImportFiles& files);

} // namespace quorin::quickbooks
