#include "accountant/report_files.h"

#include "formats/csv_writer.h"

namespace quorin::accountant {
namespace {

constexpr std::string_view retained_earnings_gifi = "3600";

/// A debit or credit column leaves the other side blank.
std::optional<Cents> if_positive(Cents amount) {
    return amount.is_positive() ? std::optional{amount} : std::nullopt;
}

} // namespace

std::string trial_balance_csv(const reports::TrialBalance& balance) {
    formats::CsvWriter csv;
    csv.add({fmt::format("Trial balance as of {}", balance.as_of)});
    csv.add({"Account", "Name", "GIFI", "Debit", "Credit"});
    for (const auto& line : balance.lines) {
        csv.add({line.number, line.name, line.gifi_code.value_or(""), if_positive(line.debit_cents),
                 if_positive(line.credit_cents)});
    }
    if (const auto earnings = balance.prior_years_earnings_cents; !earnings.is_zero()) {
        csv.add(
            {"", "Earnings of earlier years", retained_earnings_gifi, if_positive(-earnings), if_positive(earnings)});
    }
    csv.add({"", "Total", "", balance.total_debit_cents, balance.total_credit_cents});
    return std::move(csv).finish();
}

std::string general_ledger_csv(const std::vector<reports::LedgerAccount>& accounts) {
    formats::CsvWriter csv;
    csv.add({"Account", "Name", "Date", "Entry", "Memo", "Description", "Debit", "Credit", "Balance"});
    for (const auto& account : accounts) {
        csv.add({account.number, account.name, "", "", "Opening balance", "", "", "", account.opening_cents});
        for (const auto& line : account.lines) {
            csv.add({account.number, account.name, line.date.iso(), std::to_string(line.entry_id), line.memo,
                     line.description, if_positive(line.debit_cents), if_positive(line.credit_cents),
                     line.balance_cents});
        }
        csv.add({account.number, account.name, "", "", "Closing balance", "", "", "", account.closing_cents});
    }
    return std::move(csv).finish();
}

} // namespace quorin::accountant
