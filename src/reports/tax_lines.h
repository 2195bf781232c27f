// What the tax statements share: numbered lines, and accounts chosen by their GIFI codes.
#pragma once

#include "reports/account_sums.h"

namespace quorin::reports {

struct TaxLine {
    std::string code;
    Cents amount_cents;
    bool is_total;
    std::vector<AccountAmount> accounts; ///< Empty for a line that is worked out.
};
QUORIN_RECORD(TaxLine, code, amount_cents, is_total, accounts)

/// One part of a form. Each step adds a line and returns its amount, for the totals below it.
struct TaxSection {
    std::vector<TaxLine> lines;

    Cents accounts(std::string_view code, ReportSection section);
    Cents figure(std::string_view code, Cents amount);
    Cents total(std::string_view code, Cents amount);
};

/// Both ends are included.
struct CodeRange {
    int first;
    int last;

    bool holds(int code) const { return code >= first && code <= last; }
};

std::optional<int> gifi_number(const ledger::Account& account);

/// The accounts of one type whose GIFI code is in the range.
ReportSection coded_amounts(const AccountSums& sums, Span span, ledger::AccountType type, CodeRange codes);

/// What the inventory accounts hold. On both forms this stands in for the year-end adjustment to cost of sales.
Cents inventory_balance(const AccountSums& sums, Span span);

/// The period's dividends or drawings, positive when money was taken out.
ReportSection withdrawals(const AccountSums& sums);
inline constexpr int withdrawals_code = 3700;

inline constexpr CodeRange capital_codes{3500, 3599};

} // namespace quorin::reports
