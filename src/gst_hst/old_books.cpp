#include "gst_hst/old_books.h"

#include "ledger/accounts.h"
#include "ledger/posting.h"

namespace quorin::gst_hst {

OldBooks old_books(db::Connection& books) {
    OldBooks old;
    // Each fact is found through what records it, the entries' sources and the imports, so that it costs the same
    // however long the books have been kept here since.
    const auto quickbooks_cut_off = books.one<std::optional<Date>>(
        "SELECT max(date) FROM journal_entries WHERE source = ?1", ledger::Source::quickbooks);
    const auto wave_last_day = books.one<std::optional<Date>>(
        "SELECT max(e.date) FROM wave_imports w JOIN journal_entries e ON e.id = w.journal_entry_id");
    if (quickbooks_cut_off && (!wave_last_day || *quickbooks_cut_off >= *wave_last_day)) {
        old.program = "QuickBooks";
        old.last_day = quickbooks_cut_off;
        old.balances_as_of = quickbooks_cut_off;
    } else if (wave_last_day) {
        old.program = "Wave";
        old.last_day = wave_last_day;
    } else if (const auto first = books.one<std::optional<Date>>("SELECT min(date) FROM journal_entries")) {
        old.last_day = first->plus_days(-1);
    }

    // Wave's history holds its own payments to the CRA, and the returns filed there move its tax, as filing does.
    // Paid beyond what those returns and the opening balances asked, it was paid toward a return filed here.
    const auto payable = ledger::account_id_by_number(books, ledger::account_number::gst_hst_payable);
    const auto [asked, remitted] = books.one<std::pair<Cents, Cents>>(fmt::format(R"(
        SELECT COALESCE(SUM(CASE WHEN old.is_wave THEN 0 ELSE l.credit_cents - l.debit_cents END), 0),
               COALESCE(SUM(CASE WHEN old.is_wave THEN l.debit_cents - l.credit_cents ELSE 0 END), 0)
        FROM (SELECT id, 0 AS is_wave FROM journal_entries WHERE source IN {}
              UNION SELECT journal_entry_id, 1 FROM wave_imports
              UNION SELECT journal_entry_id, 0 FROM gst_hst_returns
                    WHERE filed_elsewhere AND voided_at IS NULL AND journal_entry_id IS NOT NULL) AS old
        CROSS JOIN journal_lines l ON l.entry_id = old.id
        WHERE +l.account_id = ?1)",
                                                                                  opening_sources),
                                                                      payable);
    old.paid_ahead_cents = std::max(remitted - std::max(asked, Cents{}), Cents{});
    old.owed_cents = asked - remitted + old.paid_ahead_cents;
    old.paid_cents = books.one<Cents>(
        "SELECT COALESCE(SUM(amount_cents), 0) FROM gst_hst_payments WHERE brought_in AND voided_at IS NULL");
    return old;
}

bool kept_elsewhere(db::Connection& books, const OldBooks& old, reports::Period period) {
    if (!old.last_day || period.from > *old.last_day) {
        return false;
    }
    if (period.to <= *old.last_day) {
        return true;
    }
    // Wave's export ends with its last transaction, which may fall short of the end of the period it was filed for.
    // The period is Wave's unless something is entered here for its days after that; an entry for its earlier days
    // is a change of the return filed in Wave.
    return old.program == "Wave" && !books.exists(fmt::format(R"(
        SELECT 1 FROM journal_entries
        WHERE date BETWEEN ?1 AND ?2
          AND source NOT IN {}
          AND source NOT IN ('gst_hst_return', 'gst_hst_return_void', 'gst_hst_payment', 'gst_hst_payment_void')
          AND id NOT IN (SELECT journal_entry_id FROM wave_imports))",
                                                              opening_sources),
                                                  old.last_day->plus_days(1), period.to);
}

} // namespace quorin::gst_hst
