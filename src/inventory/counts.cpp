/*
 * Brings the Inventory balance to what was counted by posting the difference, and tells when the
 * books have since moved away from it. Saving checks and sums the lines; posting then reads the
 * balance on the count's date, writes an entry for the difference and stores that balance and the
 * entry's id on the count. Each read works the adjustment out again from the stored balance.
 * Counts build on one another by date and then by id, so none can be posted behind a later-dated
 * one, and voiding starts from the latest.
 */
#include "inventory/counts.h"

#include "base/text.h"
#include "db/dates.h"
#include "ledger/accounts.h"

namespace quorin::inventory {
namespace {

using ledger::DocumentStatus;

// A set voided_at outranks the stored status, which can still read 'posted'; that is why the
// queries for posted counts test both columns. books_now_cents starts out null and is filled by
// work_out_adjustment. The trailing space lets callers append their own clause.
const std::string select_counts = R"(
    SELECT id, date, memo, CASE WHEN voided_at IS NOT NULL THEN 'voided' ELSE status END AS status, value_cents,
           COALESCE(ledger_before_cents, 0) AS ledger_before_cents, journal_entry_id, NULL AS books_now_cents
    FROM inventory_counts )";

CountSummary stored_count(db::Connection& books, RowId id) {
    return required(books.find<CountSummary>(select_counts + "WHERE id = ?1", id), "Count not found.");
}

/// A later count on the same day sets the books from where this one left them.
bool has_last_word(db::Connection& books, const CountSummary& count) {
    // Only counts on the same date are compared, and the highest id wins. A count on a later date
    // doesn't matter here, as book_value stops at this count's own day.
    return count.status == DocumentStatus::posted &&
           !books.exists("SELECT 1 FROM inventory_counts "
                         "WHERE status = 'posted' AND voided_at IS NULL AND date = ?1 AND id > ?2",
                         count.date, count.id);
}

/// `last_word` is whether the count has the last word on its date, as `has_last_word` tells.
void work_out_adjustment(db::Connection& books, CountSummary& count, bool last_word) {
    // A draft has posted nothing, so its difference is measured against the current balance on its
    // date and moves with the books.
    if (count.status == DocumentStatus::draft) {
        count.ledger_before_cents = book_value(books, count.date);
    }
    // A posted count of 1,000.00 over a stored balance of 800.00 has an adjustment of 200.00. If a
    // backdated entry then lifts the day's balance to 1,050.00, the adjustment stays at 200.00 and
    // books_now_cents becomes 1,050.00.
    count.adjustment_cents = count.value_cents - count.ledger_before_cents;
    if (last_word) {
        if (const auto now = book_value(books, count.date); now != count.value_cents) {
            count.books_now_cents = now;
        }
    }
}

/// Sets Inventory on the count's date to the counted value, from what the books hold before it.
std::optional<RowId> post_adjustment(db::Connection& books, RowId id, Date date, Cents adjustment) {
    // With no difference there is no entry, and the count is marked posted without a journal entry
    // id.
    if (adjustment.is_zero()) {
        return std::nullopt;
    }
    const auto stock = ledger::account_id_by_number(books, ledger::account_number::inventory);
    const auto cost = ledger::account_id_by_number(books, ledger::account_number::inventory_adjustment);
    ledger::NewJournalEntry entry{.date = date.iso(), .memo = fmt::format("Inventory count on {}", date)};
    // Both amounts are positive, so the sign picks the sides: 900.00 counted against 1,000.00 in
    // the books is -100.00, which debits the adjustment account and credits Inventory with 100.00.
    entry.debit(adjustment.is_positive() ? stock : cost, adjustment.abs(), "Stock count adjustment");
    entry.credit(adjustment.is_positive() ? cost : stock, adjustment.abs(), "Stock count adjustment");
    return ledger::post_entry(books, entry, ledger::Source::inventory_count, id);
}

// Serves a first posting and bring_up_to_count alike. The latter overwrites the stored balance and
// entry id, so the adjustment shown afterwards is that of the newest posting.
void mark_posted(db::Connection& books, RowId id, Cents before, std::optional<RowId> entry_id) {
    books.execute(
        "UPDATE inventory_counts SET status = 'posted', ledger_before_cents = ?1, journal_entry_id = ?2 WHERE id = ?3",
        before, entry_id, id);
}

CountLine check_line(db::Connection& books, const CountLineInput& input, std::size_t number) {
    CountLine line{.item_id = input.item_id, .quantity = input.quantity, .unit_cost_cents = input.unit_cost_cents};
    if (input.item_id) {
        line.item_name =
            required(books.find<std::string>("SELECT name FROM inventory_items WHERE id = ?1", input.item_id),
                     "Line {}: choose an item.", number);
    }
    // The description falls back to the item's name, so only a line with neither is refused.
    const auto description = text::trim_optional(input.description);
    line.description = required(description ? description : line.item_name,
                                "Line {}: choose an item or describe what was counted.", number);
    // Missing amounts count as zero here, so only amounts that were entered can fail. A total is
    // checked even when quantity and unit cost will replace it.
    require(input.quantity.value_or(0) >= 0 && !input.unit_cost_cents.value_or(Cents{}).is_negative() &&
                !input.value_cents.value_or(Cents{}).is_negative(),
            "Line {}: amounts can't be negative.", number);
    // A counted item is valued at its cost, and without one it would be counted at nothing.
    require(!input.item_id || !input.quantity || input.unit_cost_cents || input.value_cents,
            "Line {}: enter the unit cost.", number);
    // Quantity and unit cost together win over an entered total: 250 hundredths at 4.00 make
    // 10.00, whatever total was sent. With either one absent the total is kept as given.
    line.value_cents =
        input.quantity && input.unit_cost_cents
            ? money::line_amount(*input.quantity, *input.unit_cost_cents)
            : required(input.value_cents, "Line {}: enter the quantity and unit cost, or the total value.", number);
    return line;
}

void post_count(db::Connection& books, RowId id, Date date, Cents value) {
    // Only later dates stand in the way; another count on the same day starts from the balance the
    // earlier posting left. The latest date is the one named because void_count accepts no other
    // first.
    if (const auto later = books.find<Date>("SELECT date FROM inventory_counts "
                                            "WHERE status = 'posted' AND voided_at IS NULL AND date > ?1 "
                                            "ORDER BY date DESC LIMIT 1",
                                            date)) {
        refuse("A later count, on {}, has already been posted. Void it first.", *later);
    }

    // The balance is read before the entry is posted, since afterwards it would already include
    // this count's own adjustment.
    const auto before = book_value(books, date);
    mark_posted(books, id, before, post_adjustment(books, id, date, value - before));
}

} // namespace

std::vector<CountSummary> list_counts(db::Connection& books) {
    auto counts = books.all<CountSummary>(select_counts + "ORDER BY date DESC, id DESC");
    // Newest first, so the first posted count met on each date is the one that has the last word there.
    std::optional<Date> spoken_for;
    for (auto& count : counts) {
        // Drafts and voided counts leave spoken_for alone, so a newer draft doesn't take the last
        // word from a posted count on its date. An empty spoken_for differs from every date. This
        // gives the answer of has_last_word without a query for each count.
        const bool last_word = count.status == DocumentStatus::posted && count.date != spoken_for;
        if (last_word) {
            spoken_for = count.date;
        }
        work_out_adjustment(books, count, last_word);
    }
    return counts;
}

CountDetail get_count(db::Connection& books, RowId id) {
    auto count = stored_count(books, id);
    work_out_adjustment(books, count, has_last_word(books, count));
    return {std::move(count), books.all<CountLine>(R"(
        SELECT l.item_id, i.sku, i.name AS item_name, l.description, l.quantity, l.unit_cost_cents, l.value_cents
        FROM inventory_count_lines l LEFT JOIN inventory_items i ON i.id = l.item_id
        WHERE l.count_id = ?1 ORDER BY l.id)",
                                                   id)};
}

RowId save_count(db::Connection& books, const CountInput& count, bool post) {
    db::Transaction transaction{books};
    // An id that matches no count is refused inside stored_count, so the statement below adds a
    // new row only when no id was given.
    require(!count.id || stored_count(books, *count.id).status == DocumentStatus::draft,
            "This count has been posted and can't be changed. Void it and count again.");
    const auto date = db::require_date(count.date, "Enter the date of the count.");
    std::vector<CountLine> lines;
    Cents value;
    for (const auto& line : count.lines) {
        value += lines.emplace_back(check_line(books, line, lines.size() + 1)).value_cents;
    }

    const auto id = books.one<RowId>(R"(
        INSERT INTO inventory_counts (id, date, memo, value_cents) VALUES (?1, ?2, ?3, ?4)
        ON CONFLICT (id) DO UPDATE SET date = ?2, memo = ?3, value_cents = ?4 RETURNING id)",
                                     count.id, date, text::trim(count.memo), value);
    // The lines are replaced as a whole and written in input order, because get_count returns them
    // by id.
    books.execute("DELETE FROM inventory_count_lines WHERE count_id = ?1", id);
    for (const auto& line : lines) {
        books.execute("INSERT INTO inventory_count_lines (count_id, item_id, description, quantity, unit_cost_cents, "
                      "value_cents) VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                      id, line.item_id, line.description, line.quantity, line.unit_cost_cents, line.value_cents);
    }

    // An empty draft may be saved, but posting one would write Inventory down to zero.
    if (post) {
        require(!lines.empty(), "Add what was counted before posting.");
        post_count(books, id, date, value);
    }
    transaction.commit();
    return id;
}

CountDetail void_count(db::Connection& books, RowId id) {
    db::Transaction transaction{books};
    const auto count = stored_count(books, id);
    require(count.status == DocumentStatus::posted, "Only a posted count can be voided.");
    // Row values compare date first and id second, so a count on the same day with a higher id
    // blocks this one too.
    require(!books.exists("SELECT 1 FROM inventory_counts "
                          "WHERE status = 'posted' AND voided_at IS NULL AND (date, id) > (?1, ?2)",
                          count.date, id),
            "A later count has been posted. Void that one first.");
    ledger::void_document(books, "inventory_counts", id, ledger::Source::inventory_count_void);
    transaction.commit();
    return get_count(books, id);
}

void delete_count(db::Connection& books, RowId id) {
    // A missing id and a count that is no longer a draft both delete no row, and get the same
    // refusal.
    require(books.execute("DELETE FROM inventory_counts WHERE id = ?1 AND status = 'draft'", id) > 0,
            "Only a draft count can be deleted. Void a posted count instead.");
}

CountDetail bring_up_to_count(db::Connection& books, RowId id) {
    db::Transaction transaction{books};
    auto count = stored_count(books, id);
    require(count.status == DocumentStatus::posted, "Only a posted count can be brought up to date.");
    require(has_last_word(books, count),
            "A later count on {} has been posted, and it sets the books from there. Bring that one up instead.",
            count.date);
    work_out_adjustment(books, count, true);
    // books_now_cents is empty when the balance still equals the counted value, and then there is
    // nothing to replace.
    const auto now = required(count.books_now_cents, "The books already hold what was counted on {}.", count.date);

    // The adjustment is voided and posted anew, as a posted document is never changed: the journal shows both.
    const auto before = now - count.adjustment_cents;
    // A count that matched the books when it was posted has no entry to reverse.
    if (count.journal_entry_id) {
        ledger::reverse_entry(books, *count.journal_entry_id, ledger::Source::inventory_count_void, id);
    }
    // With 1,000.00 counted, an old adjustment of 200.00 and 1,050.00 in the books now, the
    // balance without this count is 850.00, so the new adjustment is 150.00.
    mark_posted(books, id, before, post_adjustment(books, id, count.date, count.value_cents - before));
    transaction.commit();
    return get_count(books, id);
}

Cents book_value(db::Connection& books, Date date) {
    // Without an Inventory account the balance is zero, so drafts can still be listed; posting a
    // difference does demand the account, through account_id_by_number.
    const auto id = ledger::find_account_id(books, ledger::account_number::inventory);
    return id ? ledger::account_balance(books, *id, date) : Cents{};
}

} // namespace quorin::inventory
