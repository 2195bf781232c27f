// A reader for each of the five reports. It skips the rows it can't use, and refuses a file that is some other report.
#pragma once

#include "base/date.h"
#include "quickbooks/rows.h"
#include "quickbooks/sheet.h"

namespace quorin::quickbooks::reports {

struct AccountListRow {
    std::string account; ///< With its parents: "Expenses:6010 Office Supplies".
    std::string name;
    std::string type; ///< In QuickBooks' words.
    std::optional<std::string> number;
};

template <class Row>
struct ReportRows {
    std::vector<Row> rows;
    std::vector<std::string> notes;
};

struct TrialBalanceReport {
    std::vector<TrialBalanceLine> lines;
    std::optional<Date> as_of;
};

std::vector<AccountListRow> read_account_list(const sheet::Rows& rows);
TrialBalanceReport read_trial_balance(const sheet::Rows& rows);
std::vector<VendorRow> read_vendor_list(const sheet::Rows& rows);
ReportRows<BillRow> read_unpaid_bills(const sheet::Rows& rows);
ReportRows<EmployeeRow> read_employee_list(const sheet::Rows& rows);

} // namespace quorin::quickbooks::reports
