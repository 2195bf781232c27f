#include "books.h"
#include "ledger/accounts.h"
#include "reconciliation/worksheet.h"

namespace quorin::bench {
namespace {

/// The chequing account has a line in every entry. All but the last 500 are reconciled.
RowId start_after_a_long_history(db::Connection& books) {
    const auto chequing = ledger::account_id_by_number(books, ledger::account_number::chequing);
    auto lines = books.all<RowId>("SELECT id FROM journal_lines WHERE account_id = ?1 ORDER BY id", chequing);
    lines.resize(lines.size() - 500);

    const auto past = reconciliation::start(books, chequing, {"2026-12-31"});
    reconciliation::set_cleared(books, past, lines, true);
    reconciliation::update_statement(books, past, {"2026-12-31", reconciliation::detail(books, past).cleared_cents});
    reconciliation::finish(books, past);
    return reconciliation::start(books, chequing, {"2027-12-31"});
}

const Timing tick{"reconciliation/a tick after 50,000 others", []() -> Work {
                      static test::App app;
                      generate_books(app, 50'500);
                      const auto id = app.state.with_books(start_after_a_long_history);
                      const std::vector lines{reconciliation::detail(app.sql(), id).lines.front().line_id};
                      return [=, cleared = std::make_shared<bool>()] {
                          *cleared = !*cleared;
                          command(app, "set_reconciliation_cleared",
                                  {{"id", id}, {"lineIds", lines}, {"cleared", *cleared}})();
                      };
                  }};
const Ratio tick_row{tick.name, trial_balance, 1};

} // namespace
} // namespace quorin::bench
