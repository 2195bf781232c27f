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

/// What the inventory accounts hold. On both forms this shows cost of sales as opening stock, plus purchases, less
/// closing stock.
Cents inventory_balance(const AccountSums& sums, Span span);

/// The stock that was bought into the inventory accounts rather than into cost of sales: what they gained in the
/// period, and what the `adjustments` to cost of sales took out of them. It belongs with the purchases, so that the
/// forms' cost of sales is the books' own. Nothing when purchases are expensed and the adjustments carry just the
/// change in stock.
ReportSection stock_bought(const AccountSums& sums, const ReportSection& adjustments);

/// The accounts of both, by number.
ReportSection joined(const ReportSection& a, const ReportSection& b);

/// The period's dividends or drawings, positive when money was taken out.
ReportSection withdrawals(const AccountSums& sums);
inline constexpr int withdrawals_code = 3700;

inline constexpr CodeRange capital_codes{3500, 3599};

} // namespace quorin::reports
