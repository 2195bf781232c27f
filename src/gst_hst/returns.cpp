/*
 * Keeps GST/HST returns as rows of figures, each backed by journal entries that empty the period's
 * tax accounts into one payable account. Filing sums the period, posts the entry, stores the row
 * and ties the two together. An adjustment later works out what has moved since, posts only that
 * and stores the difference beside the figures first filed. Voiding reverses the adjustments and
 * then the return itself. Each of these three runs in one transaction, and all depend on the
 * source and source id of an entry to tell which return it belongs to.
 */
#include "gst_hst/returns.h"

#include "db/dates.h"
#include "gst_hst/old_books.h"
#include "ledger/accounts.h"
#include "ledger/posting.h"

namespace quorin::gst_hst {
namespace {

// Both ends count as part of a period: with January 1 to March 31 filed, a period starting March
// 31 is refused and one starting April 1 passes. Voided returns don't block, so a period can be
// filed again after its return is voided. This also keeps the first days of live returns distinct,
// which the map in filed_returns relies on.
void refuse_overlap(db::Connection& books, reports::Period period) {
    const auto filed = books.find<std::pair<Date, Date>>(R"(
        SELECT period_start, period_end FROM gst_hst_returns
        WHERE voided_at IS NULL AND period_start <= ?2 AND period_end >= ?1)",
                                                         period.from, period.to);
    if (filed) {
        refuse("A return for {} to {} is already filed, and it overlaps this period.", filed->first, filed->second);
    }
}

/// A return is marked filed once it has been sent to the CRA, which can't be on a day still to come.
void refuse_filed_after_today(Date filed_date, const std::string& today) {
    const auto current_day = db::require_date(today);
    require(filed_date <= current_day, "A return can't be marked filed on a day after today ({}).", current_day);
}

/// Brings each tax account's share of the period to zero. A nil return has nothing to post.
std::optional<RowId> post_return(db::Connection& books, reports::Period period, const PeriodSums& sums,
                                 std::string_view label = "GST/HST return") {
    const std::string description{label};
    // Dated the last day of the period, so adjust_return finds the entry when it sums the same
    // dates.
    ledger::NewJournalEntry entry{period.to.iso(), fmt::format("{}, {} to {}", label, period.from, period.to)};
    for (const auto* side : {&sums.collected, &sums.paid}) {
        for (const auto& [account_id, net_credit] : *side) {
            // The amount is signed. Tax of 130.00 collected is debited as 130.00, and an account
            // holding 50.00 of tax paid has a net credit of -50.00 and is debited by that, which
            // leaves 80.00 to credit to the payable account.
            entry.debit(account_id, net_credit, description);
        }
    }
    entry.credit(ledger::account_id_by_number(books, ledger::account_number::gst_hst_payable),
                 period_figures(sums).net_cents, description);
    // Emptiness, not a net of zero, marks a nil return: tax collected and paid that cancel out
    // still have lines to post.
    if (entry.lines.empty()) {
        return std::nullopt;
    }
    // The entry doesn't know its return yet. The caller must set its source id, or later
    // adjustments and voiding won't find it.
    return ledger::post_entry(books, entry, ledger::Source::gst_hst_return);
}

} // namespace

std::map<Date, FiledReturn> filed_returns(db::Connection& books, reports::Period period) {
    // The payment's voided test sits in the join condition, so a return whose payments are all
    // voided, or that has none, is still listed with 0 paid. The selected columns leave the
    // figures, adjustment and balance of the return unset, and the loop works them out.
    std::map<Date, FiledReturn> found;
    for (auto [start, sales, collected, credits, more_sales, more_collected, more_credits, filed] :
         books.rows<std::tuple<Date, Cents, Cents, Cents, Cents, Cents, Cents, FiledReturn>>(R"(
        SELECT r.period_start, r.sales_cents, r.collected_cents, r.itc_cents,
               r.adjusted_sales_cents, r.adjusted_collected_cents, r.adjusted_itc_cents,
               r.id, r.filed_date, r.instalments_cents, COALESCE(SUM(p.amount_cents), 0) AS paid_cents,
               r.filed_elsewhere AS elsewhere, r.adjusted_date
        FROM gst_hst_returns r
        LEFT JOIN gst_hst_payments p ON p.return_id = r.id AND p.voided_at IS NULL
        WHERE r.voided_at IS NULL AND r.period_start BETWEEN ?1 AND ?2
        GROUP BY r.id)",
                                                                                             period.from, period.to)) {
        filed.adjustment = {more_sales, more_collected, more_credits, more_collected - more_credits};
        // The totals are the first filing plus its adjustment. With 80.00 net as filed, 10.00
        // adjusted and 20.00 of instalments, the balance is 70.00, or 10.00 if the return was
        // filed elsewhere.
        filed.figures = {sales + more_sales, collected + more_collected, credits + more_credits,
                         collected + more_collected - credits - more_credits};
        // The other program's books hold what was paid for it, and what they left owing comes in apart: what is paid
        // here is what an adjustment recorded here changed.
        filed.balance_cents =
            filed.elsewhere ? filed.adjustment.net_cents : filed.figures.net_cents - filed.instalments_cents;
        found.emplace(start, filed);
    }
    return found;
}

RowId file_return(db::Connection& books, const FileInput& input, const std::string& today) {
    const auto date = [](std::string_view text) { return db::require_date(text, "Enter valid dates (YYYY-MM-DD)."); };
    const reports::Period period{date(input.period_start), date(input.period_end)};
    const auto filed_date = date(input.filed_date);
    require(period.from <= period.to, "The period must start on or before the day it ends.");
    require(filed_date >= period.to, "A return can only be filed after its period ends.");
    refuse_filed_after_today(filed_date, today);
    require(!input.instalments_cents.is_negative(), "Instalments can't be negative.");

    // Opened before the overlap check, so the check, the entry and the row stand or fall together.
    db::Transaction transaction{books};
    refuse_overlap(books, period);
    if (input.elsewhere) {
        require(kept_elsewhere(books, old_books(books), period),
                "Only a period that ended before these books began can be recorded as filed in the program they "
                "were kept in.");
        require(input.instalments_cents.is_zero(), "Instalments of a return filed elsewhere were paid there.");
    }
    // Recorded as filed elsewhere, the return is what the other program's books held of the period.
    const auto sums = sum_periods(books, {&period, 1}, input.elsewhere ? Kept::before_here : Kept::anywhere).front();
    const auto figures = period_figures(sums);
    const auto entry_id = post_return(books, period, sums);
    const auto id = books.insert(R"(
        INSERT INTO gst_hst_returns (period_start, period_end, filed_date, sales_cents, collected_cents, itc_cents,
                                     instalments_cents, journal_entry_id, filed_elsewhere)
        VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9))",
                                 period.from, period.to, filed_date, figures.sales_cents, figures.collected_cents,
                                 figures.itc_cents, input.instalments_cents, entry_id, input.elsewhere);
    // The row needs the entry's id and the entry needs the row's, so the link back is made last. A
    // nil return has no entry to link.
    if (entry_id) {
        ledger::set_source_id(books, *entry_id, id);
    }
    // A balance too large to be read back would leave the year's returns unable to be listed, or this one undone.
    filed_returns(books, period);
    transaction.commit();
    return id;
}

void adjust_return(db::Connection& books, RowId id, const std::string& today) {
    const auto adjusted_on = db::require_date(today);
    db::Transaction transaction{books};
    const auto filed = books.find<std::tuple<Date, Date, bool>>(
        "SELECT period_start, period_end, voided_at IS NOT NULL FROM gst_hst_returns WHERE id = ?1", id);
    const auto [start, end, is_voided] = required(filed, "Return not found.");
    require(!is_voided, "That return isn't filed.");
    const reports::Period period{start, end};

    // What each tax account still holds of the period once this return's own entries have moved their share.
    PeriodSums left;
    // Only this return's own entries are counted among those of returns; other returns' entries
    // and all reversals are left out. If 130.00 was collected and filed, the two cancel to 0, and
    // a later sale with 13.00 of tax leaves 13.00. Once that is posted under this id, a second run
    // finds 0 again. The null filter matters: without it, an account missing from the list would
    // give NULL instead of false.
    for (const auto& [account_id, net_credit, is_collected] :
         books.rows<std::tuple<RowId, Cents, bool>>(fmt::format(R"(
        SELECT l.account_id, SUM(l.credit_cents - l.debit_cents),
               l.account_id IN (SELECT collected_account_id FROM tax_codes WHERE collected_account_id IS NOT NULL)
        FROM journal_lines l JOIN journal_entries e ON e.id = l.entry_id
        WHERE e.date BETWEEN ?1 AND ?2 AND e.source NOT IN {}
          AND (e.source NOT IN ('gst_hst_return', 'gst_hst_return_void') OR (e.source = 'gst_hst_return' AND e.source_id = ?3))
          AND l.account_id IN (SELECT collected_account_id FROM tax_codes UNION SELECT paid_account_id FROM tax_codes)
        GROUP BY l.account_id)",
                                                                opening_sources),
                                                    period.from, period.to, id)) {
        // Settled accounts are dropped, since tax_moves below reads an empty map as nothing to
        // post.
        if (!net_credit.is_zero()) {
            (is_collected ? left.collected : left.paid)[account_id] = net_credit;
        }
    }
    // A change of sales alone moves no tax, but line 101 of the return sent is still to be corrected.
    const auto now = period_figures(sum_periods(books, {&period, 1}).front());
    // The voided check above ensures that this return is in the map.
    const auto as_filed = filed_returns(books, {start, start}).at(start).figures;
    const bool tax_moves = !left.collected.empty() || !left.paid.empty();
    require(tax_moves || now.sales_cents != as_filed.sales_cents || now.collected_cents != as_filed.collected_cents ||
                now.itc_cents != as_filed.itc_cents,
            "Nothing in this period has changed since its return was filed.");
    // Tax can move while the figures stay equal, as when 5.00 shifts from one collected account to
    // another. That still posts, with nothing going to the payable account.
    if (tax_moves) {
        if (const auto entry_id = post_return(books, period, left, "GST/HST return adjustment")) {
            ledger::set_source_id(books, *entry_id, id);
        }
    }

    // The difference is always taken from the figures first filed, so a repeat replaces it: sales
    // filed at 100.00, then 110.00, then 125.00 store 10.00 and then 25.00.
    books.execute(R"(
        UPDATE gst_hst_returns
        SET adjusted_sales_cents = ?1 - sales_cents, adjusted_collected_cents = ?2 - collected_cents,
            adjusted_itc_cents = ?3 - itc_cents, adjusted_date = ?4
        WHERE id = ?5)",
                  now.sales_cents, now.collected_cents, now.itc_cents, adjusted_on, id);
    // Read back before the commit, as in file_return, so that totals too large to read undo the
    // adjustment.
    filed_returns(books, period);
    transaction.commit();
}

void void_return(db::Connection& books, RowId id) {
    db::Transaction transaction{books};
    const auto is_voided = books.find<bool>("SELECT voided_at IS NOT NULL FROM gst_hst_returns WHERE id = ?1", id);
    require(!required(is_voided, "Return not found."), "This return has already been voided.");
    // A live payment would be left clearing a balance that no longer exists.
    require(!books.exists("SELECT 1 FROM gst_hst_payments WHERE return_id = ?1 AND voided_at IS NULL", id),
            "A payment or refund is recorded for this return. Void it first.");
    // The adjustments first: each is the return's own entry, and goes with it.
    for (const auto adjustment : books.all<RowId>(R"(
        SELECT e.id FROM journal_entries e JOIN gst_hst_returns r ON r.id = e.source_id
        WHERE e.source = 'gst_hst_return' AND r.id = ?1 AND e.id IS NOT r.journal_entry_id
        ORDER BY e.id)",
                                                  id)) {
        // The query compares ids with IS NOT because a nil return has a null journal_entry_id, and
        // an ordinary comparison would then skip its adjustments.
        ledger::reverse_entry(books, adjustment, ledger::Source::gst_hst_return_void, id);
    }
    ledger::void_document(books, "gst_hst_returns", id, ledger::Source::gst_hst_return_void);
    transaction.commit();
}

} // namespace quorin::gst_hst
