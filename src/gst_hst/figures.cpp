#include "gst_hst/figures.h"

#include "gst_hst/old_books.h"

#include <algorithm>
#include <set>

namespace quorin::gst_hst {
namespace {

std::set<RowId> account_ids(db::Connection& books, std::string_view query) {
    const auto ids = books.all<RowId>(query);
    return {ids.begin(), ids.end()};
}

Cents total(const std::map<RowId, Cents>& by_account) {
    return money::sum(by_account, [](const auto& account) { return account.second; });
}

} // namespace

std::vector<PeriodSums> sum_periods(db::Connection& books, std::span<const reports::Period> periods, Kept kept) {
    const auto revenue = account_ids(books, "SELECT id FROM accounts WHERE type = 'revenue'");
    const auto collected =
        account_ids(books, "SELECT collected_account_id FROM tax_codes WHERE collected_account_id IS NOT NULL");
    const auto paid = account_ids(books, "SELECT paid_account_id FROM tax_codes WHERE paid_account_id IS NOT NULL");

    // Balances brought in from another program are what its books held on a day, not what the business did in the
    // period that holds that day: they count on no return.
    static const auto anywhere = fmt::format(R"(
        SELECT e.date, e.source IN ('gst_hst_return', 'gst_hst_return_void'), l.account_id,
               l.credit_cents - l.debit_cents
        FROM journal_entries e CROSS JOIN journal_lines l ON l.entry_id = e.id
        WHERE e.date BETWEEN ?1 AND ?2 AND e.source NOT IN {})",
                                             opening_sources);
    // What a return filed in that program reported: the history of its own books. Whatever was entered here for its
    // days came after it was filed.
    static const auto before_here = anywhere + " AND e.id IN (SELECT journal_entry_id FROM wave_imports)";
    std::vector<PeriodSums> sums(periods.size());
    for (const auto& [date, is_return, account_id, net_credit] : books.rows<std::tuple<Date, bool, RowId, Cents>>(
             kept == Kept::anywhere ? anywhere : before_here, periods.front().from, periods.back().to)) {
        auto& period = sums[std::ranges::lower_bound(periods, date, {}, &reports::Period::to) - periods.begin()];
        if (revenue.contains(account_id)) {
            period.sales += net_credit;
        }
        if (!is_return && (collected.contains(account_id) || paid.contains(account_id))) {
            (collected.contains(account_id) ? period.collected : period.paid)[account_id] += net_credit;
        }
    }
    return sums;
}

bool is_tax_account(db::Connection& books, RowId account_id) {
    return books.exists("SELECT 1 FROM tax_codes WHERE collected_account_id = ?1 OR paid_account_id = ?1", account_id);
}

GstHstFigures period_figures(const PeriodSums& sums) {
    const auto collected = total(sums.collected);
    const auto credits = -total(sums.paid);
    return {sums.sales, collected, credits, collected - credits};
}

} // namespace quorin::gst_hst
