/*
 * Posts the owner's investment, thirteen weekly sales deposits and three card fees straight to the
 * journal, each as an entry whose signed lines sum to zero.
 */
#include "demo/samples.h"
#include "ledger/journal.h"

namespace quorin::demo {
namespace {

/// Each line is an account's number and its debit; a credit is negative.
void post_sample_entry(const Store& store, int day, std::string memo,
                       std::initializer_list<std::pair<std::string_view, Cents>> lines) {
    ledger::NewJournalEntry entry{store.relative_date(day), std::move(memo)};
    for (const auto& [number, amount] : lines) {
        entry.debit(store.account(number), amount);
    }
    ledger::post_journal_entry(store.books, entry);
}

} // namespace

void add_investment(const Store& store) {
    post_sample_entry(store, -100, "Owner's investment", {{"1010", 25'000'00_cents}, {"3000", -25'000'00_cents}});
}

void add_counter_sales(const Store& store) {
    for (int week = 1; week <= 13; ++week) {
        // The remainder varies sales from 2,800.00 to just under 4,400.00. In week 5, 186,500 %
        // 160,000 leaves 26,500, so sales are 3,065.00, the tax is 429.10 and account 1010 is
        // debited 3,494.10.
        const Cents sales{280'000 + week * 37'300 % 160'000};
        const auto tax = sales.scaled(14, 100, Rounding::toward_zero);
        post_sample_entry(store, -7 * week, "Weekly store sales (POS deposit)",
                          {{"1010", sales + tax}, {"4000", -sales}, {"2100", -tax}});
    }
    for (const auto& [day, fees] : {std::pair{-62, 98'40_cents}, {-32, 112'15_cents}, {-2, 103'90_cents}}) {
        post_sample_entry(store, day, "Card processing fees", {{"6160", fees}, {"1010", -fees}});
    }
}

} // namespace quorin::demo
