// Books of either side whose open items stay the same however long the paid history before them.
#pragma once

#include "db/connection.h"
#include "subledger/side.h"

#include <functional>
#include <tuple>

namespace quorin::bench {

/// How a side writes the documents of a fill that serves both.
struct SideWriter {
    const subledger::Side& side;
    /// The contact numbered `n`, from 0, whose id is `n` + 1.
    std::function<void(db::Connection&, int n)> add_contact;
    /// A charge posted on the day and due 30 days later. `number` is its own, where the side's charges have one.
    std::function<RowId(db::Connection&, RowId contact_id, Date date, int number)> post_charge;
    /// Pays that much of the charge on the day. `number` is the charge's, for a cheque where the side writes them.
    std::function<void(db::Connection&, RowId contact_id, RowId charge_id, Date date, Cents amount, int number)> pay;
};

/// Years of charges paid in full, up to the last quarter of 2026, and then that quarter's, of which half are open and a
/// quarter part paid: the same open items and balances however long the paid history before them.
template <const SideWriter& writer>
void fill_paid_history(db::Connection& books, int paid_count) {
    constexpr int contact_count = 100;
    constexpr int quarter_count = 1'000;
    const Date first_day{2022, 1, 1};
    const Date quarter{2026, 10, 1};
    // Each is paid on the day it falls due, so the history is settled before the quarter.
    const auto history_days = first_day.days_until(quarter) - 60;
    const auto total = writer.side.sql("SELECT total_cents FROM {charge}s WHERE id = ?1");
    db::Transaction transaction{books};
    for (int n = 0; n < contact_count; ++n) {
        writer.add_contact(books, n);
    }
    int number = 0;
    const auto charge = [&](int n, Date date) {
        const RowId contact_id = n % contact_count + 1;
        const auto id = writer.post_charge(books, contact_id, date, ++number);
        return std::tuple{contact_id, id, books.one<Cents>(total, id)};
    };
    for (int n = 0; n < paid_count; ++n) {
        const auto date = first_day.plus_days(n * history_days / paid_count);
        const auto [contact_id, id, owed] = charge(n, date);
        writer.pay(books, contact_id, id, date.plus_days(30), owed, number);
    }
    for (int n = 0; n < quarter_count; ++n) {
        const auto date = quarter.plus_days(n * 90 / quarter_count);
        const auto [contact_id, id, owed] = charge(n, date);
        if (n % 2 != 0) {
            writer.pay(books, contact_id, id, date, n % 4 == 1 ? 100'00_cents : owed, number);
        }
    }
    transaction.commit();
}

} // namespace quorin::bench
