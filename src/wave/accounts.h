// Where each Wave account belongs in the chart. An export names its accounts only on their lines.
#pragma once

#include "quickbooks/chart.h"
#include "wave/export.h"

namespace quorin::wave {

struct AccountMap {
    std::string wave_name;
    std::string wave_group;
    std::string wave_type;
    Flattened<quickbooks::Destination> destination;
    bool sales_tax;
    Cents balance_cents; ///< Debits less credits.
    std::int64_t line_count;
};
QUORIN_RECORD(AccountMap, wave_name, wave_group, wave_type, destination, sales_tax, balance_cents, line_count)

/// What Wave says an account is, normalised.
struct AccountKind {
    AccountKind(std::string_view wave_group, std::string_view wave_type, std::string_view wave_name);
    explicit AccountKind(const Line& line) : AccountKind(line.account_group, line.account_type, line.account_name) {}

    bool is_payable() const;
    bool is_receivable() const;
    bool is_sales_tax() const;
    /// A sales tax that the name says is GST or HST alone. Any other (a province's, or one whose name doesn't say)
    /// is kept apart, so that it reaches no GST/HST return.
    bool is_gst_hst() const;
    /// A sales tax whose name says it is a province's, alone or with GST: never one for the GST/HST accounts.
    bool names_provincial_tax() const;
    /// A card that was set up as a bank account, and so is among Wave's assets.
    bool is_credit_card() const;

    std::string group;
    std::string type;
    std::string name;
};

/// From the account's first line: by its role, then its name; failing those, it becomes a new account.
AccountMap map_account(const Line& line, quickbooks::Chart& chart);

/// Whether `a` is listed before `b`: by group, assets first, then by name.
bool compare_accounts(const AccountMap& a, const AccountMap& b);

} // namespace quorin::wave
