/*
 * Lists the accounts with their year-to-date net in a debit or a credit column, and adds up both
 * columns. The net is above zero for a debit and below zero for a credit. Earnings of earlier
 * years have no row, but they do count in the totals.
 */
#include "reports/trial_balance.h"

#include "db/dates.h"
#include "reports/account_sums.h"

namespace quorin::reports {
namespace {

Cents debit_side(Cents net) {
    return net.is_positive() ? net : Cents{};
}

Cents credit_side(Cents net) {
    return net.is_negative() ? -net : Cents{};
}

} // namespace

TrialBalance trial_balance(db::Connection& books, const std::string& as_of) {
    TrialBalance report{.as_of = db::require_date(as_of)};
    report.fiscal_year_start = fiscal_year_start(report.as_of, fiscal_year_start_month(books));
    const auto sums = sum_accounts(books, {report.fiscal_year_start, report.as_of}, Reach::history);

    for (const auto& sum : sums) {
        const auto& account = sum.account;
        // An account whose year-to-date figure is zero gets no row.
        if (const auto total = sum.year_to_date(); !total.is_zero()) {
            const auto net = total.cents();
            report.lines.push_back({account.id, account.number, account.name, account.type, account.gifi_code,
                                    debit_side(net), credit_side(net)});
        }
    }

    report.prior_years_earnings_cents = earnings(sums, Span::before);
    // Earnings are positive for a profit, which is a credit, so the sign is turned to match the
    // rows: earnings of 500 become -500 and add 500 to the credit total. Without this the columns
    // would differ by the earlier years' earnings.
    const auto prior_years_net = -report.prior_years_earnings_cents;
    report.total_debit_cents = money::sum(report.lines, &TrialBalanceRow::debit_cents) + debit_side(prior_years_net);
    report.total_credit_cents = money::sum(report.lines, &TrialBalanceRow::credit_cents) + credit_side(prior_years_net);
    return report;
}

} // namespace quorin::reports
