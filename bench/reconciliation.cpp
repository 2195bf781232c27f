/*
 * Times ticking a line and reading a draft reconciliation after 5,000 and after 50,000 reconciled
 * lines, to show whether finished history slows the current draft. The books for each length are
 * built on first use and kept, so ticking and reading share one draft.
 */
#include "books.h"
#include "ledger/accounts.h"
#include "reconciliation/worksheet.h"

#include <map>

namespace quorin::bench {
namespace {

/// The chequing account has a line in every entry. All but the last 500 are reconciled.
RowId start_after_a_long_history(db::Connection& books) {
    const auto chequing = ledger::account_id_by_number(books, ledger::account_number::chequing);
    auto lines = books.all<RowId>("SELECT id FROM journal_lines WHERE account_id = ?1 ORDER BY id", chequing);
    // Needs at least 500 lines, or the unsigned subtraction wraps. With 50,500 entries it keeps
    // the first 50,000 by id.
    lines.resize(lines.size() - 500);

    const auto past = reconciliation::start(books, chequing, {"2026-12-31"});
    reconciliation::set_cleared(books, past, lines, true);
    // The statement balance is copied from what is now cleared, so it must follow set_cleared and
    // precede finish, leaving no difference between the two.
    reconciliation::update_statement(books, past, {"2026-12-31", reconciliation::detail(books, past).cleared_cents});
    reconciliation::finish(books, past);
    return reconciliation::start(books, chequing, {"2027-12-31"});
}

/// A draft of the account after `history` reconciled lines, with the lines of the draft to tick.
struct Worksheet {
    test::App& app;
    RowId id;
};

Worksheet worksheet_after(int history) {
    // A std::map does not move its elements, so the references handed out stay valid when another
    // length is added.
    static std::map<int, test::App> apps;
    auto& app = apps[history];
    // A new map entry has no company open yet, which marks it as still to be filled.
    if (!commands::current_company_path(app.state)) {
        generate_books(app, history + 500);
        app.state.with_books(start_after_a_long_history);
    }
    return {app, app.sql().one<RowId>("SELECT id FROM reconciliations WHERE status = 'draft'")};
}

Work ticking(int history) {
    const auto [app, id] = worksheet_after(history);
    const std::vector lines{reconciliation::detail(app.sql(), id).lines.front().line_id};
    // Each run flips the flag, so it changes the line rather than repeating the last state. The
    // flag sits behind a shared pointer because a lambda's own copies are const when it is called.
    return [&app = app, id = id, lines, cleared = std::make_shared<bool>()] {
        *cleared = !*cleared;
        command(app, "set_reconciliation_cleared", {{"id", id}, {"lineIds", lines}, {"cleared", *cleared}})();
    };
}

Work reading(int history) {
    const auto [app, id] = worksheet_after(history);
    return command(app, "get_reconciliation", {{"id", id}});
}

const Timing tick{"reconciliation/a tick after 50,000 others", [] { return ticking(50'000); }};
const Timing short_tick{"reconciliation/a tick after 5,000 others", [] { return ticking(5'000); }};
const Timing sheet{"reconciliation/a draft after 50,000 others", [] { return reading(50'000); }};
const Timing short_sheet{"reconciliation/a draft after 5,000 others", [] { return reading(5'000); }};
const Ratio tick_row{tick.name, trial_balance, 1};
const Ratio tick_growth_row{tick.name, short_tick.name, 1.5};
const Ratio sheet_growth_row{sheet.name, short_sheet.name, 1.5};

} // namespace
} // namespace quorin::bench
