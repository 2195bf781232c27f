/*
 * Turns the ledger's reports into CSV. The trial balance is built in memory and returned as text,
 * while the general ledger, which can be far longer, is walked row by row and appended to a
 * scratch file in blocks. Both leave the unused side of a debit and credit pair blank.
 */
#include "accountant/report_files.h"

#include "formats/csv_writer.h"

namespace quorin::accountant {
namespace {

constexpr std::string_view retained_earnings_gifi = "3600";

/// A debit or credit column leaves the other side blank.
std::optional<Cents> if_positive(Cents amount) {
    // Zero counts as blank too, so a line with neither amount shows two empty cells.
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
    // Positive earnings are a credit and a loss is a debit: 500 gives a blank debit and a credit
    // of 500, -200 a debit of 200 and a blank credit. At zero the row is left out.
    if (const auto earnings = balance.prior_years_earnings_cents; !earnings.is_zero()) {
        csv.add(
            {"", "Earnings of earlier years", retained_earnings_gifi, if_positive(-earnings), if_positive(earnings)});
    }
    csv.add({"", "Total", "", balance.total_debit_cents, balance.total_credit_cents});
    return std::move(csv).finish();
}

void write_general_ledger_csv(db::Connection& books, const std::string& from, const std::string& to,
                              const platform::ScratchFile& file) {
    // Written out every so many rows, so that only those are held.
    constexpr std::size_t rows_held = 2000;
    formats::CsvWriter csv;
    std::size_t held = 0;
    const auto row_added = [&] {
        // The heading row isn't counted, so the first block holds 2,001 rows and later full ones
        // 2,000. Each callback below must call this once after adding its row, or the writer would
        // hold more than intended.
        if (++held == rows_held) {
            file.append(csv.take());
            held = 0;
        }
    };
    csv.add({"Account", "Name", "Date", "Entry", "Memo", "Description", "Debit", "Credit", "Balance"});
    reports::walk_general_ledger(
        books, from, to,
        {.opening =
             [&](const reports::LedgerAccount& account) {
                 csv.add({account.number, account.name, "", "", "Opening balance", "", "", "", account.opening_cents});
                 row_added();
             },
         .line =
             [&](const reports::LedgerAccount& account, const reports::LedgerLine& line) {
                 csv.add({account.number, account.name, line.date.iso(), std::to_string(line.entry_id), line.memo,
                          line.description, if_positive(line.debit_cents), if_positive(line.credit_cents),
                          line.balance_cents});
                 row_added();
             },
         .closing =
             [&](const reports::LedgerAccount& account) {
                 csv.add({account.number, account.name, "", "", "Closing balance", "", "", "", account.closing_cents});
                 row_added();
             }});
    // Writes the rows left since the last full block; when the walk yields no rows, this is the
    // heading alone.
    file.append(csv.take());
}

} // namespace quorin::accountant
