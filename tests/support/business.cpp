/*
 * Makes up requests that look random but can be repeated, from the books as they stand.
 * next_request draws a task from a weighted table and has its builder fill in the arguments at a
 * Desk, which joins the open database, the dice and the day. Builders look up stored rows that
 * usually suit the command, and take a wrong one now and then. One seed repeats a run only if the
 * books and the order of the rolls are the same, so a roll added, dropped or moved changes
 * everything after it.
 */
#include "support/business.h"

#include "gst_hst/payments.h"
#include "gst_hst/returns.h"
#include "inventory/counts.h"
#include "ledger/accounts.h"
#include "payables/allocations.h"
#include "payables/bill_saving.h"
#include "payables/owner.h"
#include "payables/payments.h"
#include "payables/vendors.h"
#include "payroll/drafts.h"
#include "payroll/employees.h"
#include "reconciliation/adjustments.h"
#include "reconciliation/worksheet.h"
#include "recurring/entries.h"
#include "sales/allocations.h"
#include "sales/customers.h"
#include "sales/invoice_entry.h"
#include "sales/payment_entry.h"
#include "subledger/open_items.h"

#include <algorithm>
#include <functional>

namespace quorin::test {
namespace {

using subledger::Kind;
using subledger::OpenItem;
using Id = std::optional<RowId>;

// The constructor makes this many customers, vendors and employees, and contact() draws an id from
// 1 to 3 for any of them. That counts on their being the first rows in their tables.
constexpr int contacts = 3;

/// What the bookkeeper has to hand on one day. Choices are made in braces or in statements of their own, which fixes
/// their order whatever the compiler.
struct Desk {
    db::Connection& books;
    Dice& dice;
    Date today;

    /// Now and then long ago, which may be in a locked period.
    std::string date() { return today.plus_days(dice.one_in(8) ? -dice.between(1, 120) : 0).iso(); }
    std::string due_date() { return today.plus_days(dice.between(0, 45)).iso(); }
    // From one cent up to and including `most`, so $2,000.00 by default. `most` must be at least
    // 1, because Dice::between divides by the size of the range.
    Cents amount(std::int64_t most = 2'000'00) { return Cents{dice.between(1, most)}; }
    RowId contact() { return dice.between(1, contacts); }
    RowId account(const std::vector<std::string>& numbers) {
        return ledger::account_id_by_number(books, dice.pick(numbers));
    }
    RowId bank() { return account({"1000", "1010"}); }
    Id tax_code() { return dice.one_in(4) ? Id{} : any("tax_codes"); }

    /// One of the latest rows: usually one that meets the condition, otherwise whichever.
    RowId any(std::string_view table, std::string_view condition = "1") {
        // One time in eight the condition is dropped, which is how a command comes to be given a
        // row in the wrong state. Table and condition become part of the SQL text, so they have to
        // be literals.
        const auto ids = books.all<RowId>(fmt::format("SELECT id FROM {} WHERE {} ORDER BY id DESC LIMIT 12", table,
                                                      dice.one_in(8) ? "1" : condition));
        // With no row found the answer is id 1, so a request can still be made. On an empty table
        // that names a row that doesn't exist.
        return ids.empty() ? 1 : dice.pick(ids);
    }

    // `kinds` must not be empty: when no open item is left, the result is a made-up one of the
    // first kind, with id 1, contact 1 and $1.00 open. Callers therefore need no case for books
    // with nothing open.
    OpenItem open_item(const subledger::Side& side, const std::vector<Kind>& kinds, Id contact_id = {}) {
        auto items = subledger::open_items(books, side, Date::latest(), contact_id);
        std::erase_if(items, [&](const OpenItem& item) { return std::ranges::count(kinds, item.kind) == 0; });
        return items.empty() ? OpenItem{.kind = kinds[0], .id = 1, .contact_id = 1, .open_cents = 1'00_cents}
                             : dice.pick(items);
    }

    /// All of it, a part, or a cent too much.
    Cents share_of(Cents open) { return dice.pick<Cents>({open, open, amount(open.count()), open + 1_cents}); }
};

// Credits and payments come as one type of item but go into separate fields. For a payment with id
// 7, asking for Kind::payment gives 7 and asking for Kind::credit gives nothing.
Id id_if(const OpenItem& item, Kind kind) {
    return item.kind == kind ? Id{item.id} : Id{};
}

/// Never to a control account, which would rightly put it out of step with its aging.
ledger::NewJournalEntry journal_entry(Desk& desk) {
    ledger::NewJournalEntry entry{.date = desk.date(), .memo = "Sundries"};
    Cents total;
    for (auto lines = desk.dice.between(1, 3); lines > 0; --lines) {
        const auto amount = desk.amount();
        entry.debit(desk.account({"1010", "1500", "2110", "3200", "5000", "6100"}), amount);
        total += amount;
    }
    // One credit for the sum of the debits keeps the entry in balance: debits of $10, $20 and $30
    // are met by $60. As 1010 is on both lists, an entry can debit and credit the same account.
    entry.credit(desk.account({"1010", "2100", "2500", "2700", "3000", "4900"}), total);
    return entry;
}

Arguments invoice(Desk& desk) {
    // One time in five the input carries the id of an invoice already stored, usually a draft,
    // instead of none.
    sales::InvoiceInput input{.id = desk.dice.one_in(5) ? desk.any("invoices", "status = 'draft'") : Id{},
                              .customer_id = desk.contact(),
                              .invoice_date = desk.date(),
                              .due_date = desk.due_date(),
                              .is_credit = desk.dice.one_in(5)};
    for (auto lines = desk.dice.between(1, 3); lines > 0; --lines) {
        // One price in eight is negative, up to $50.00 against the usual $500.00. An invoice whose
        // only line draws such a price comes to less than zero.
        input.lines.push_back({desk.account({"4000", "4900"}), "Goods", desk.dice.between(1, 9'99),
                               desk.dice.one_in(8) ? -desk.amount(50'00) : desk.amount(500'00), desk.tax_code()});
    }
    // Three in four ask to be posted at once. The others are the source of the drafts that later
    // requests look up to change or delete.
    return {{"invoice", input}, {"post", !desk.dice.one_in(4)}};
}

Arguments bill(Desk& desk) {
    // The id may be that of any recent bill, posted ones included, unlike an invoice's. With only
    // 300 numbers to draw from, a vendor can be given the same bill number twice.
    payables::bills::BillInput input{.id = desk.dice.one_in(3) ? desk.any("bills") : Id{},
                                     .vendor_id = desk.contact(),
                                     .bill_number = std::to_string(desk.dice.between(1, 300)),
                                     .bill_date = desk.date(),
                                     .due_date = desk.due_date(),
                                     .is_credit = desk.dice.one_in(5)};
    for (auto lines = desk.dice.between(1, 3); lines > 0; --lines) {
        input.lines.push_back({.account_id = desk.account({"1500", "5000", "6100", "6170"}),
                               .amount_cents = desk.dice.one_in(8) ? -desk.amount(50'00) : desk.amount(),
                               .tax_code_id = desk.tax_code()});
    }
    return {{"bill", input}, {"post", !desk.dice.one_in(4)}};
}

Arguments customer_payment(Desk& desk) {
    const auto owed = desk.open_item(subledger::receivables, {Kind::invoice});
    // Fixed before the payment is built, because the amount and the allocation both use it. One
    // time in three the customer pays more than is allocated: $80 applied and $20 on top make a
    // payment of $100, and the spare $20 is what refunds and applied credits can draw on.
    const auto applied = desk.share_of(owed.open_cents);
    return {{"payment", sales::PaymentInput{.customer_id = owed.contact_id,
                                            .date = desk.date(),
                                            .account_id = desk.bank(),
                                            .amount_cents = desk.dice.one_in(3) ? applied + desk.amount() : applied,
                                            .allocations = {{owed.id, applied}}}}};
}

Arguments customer_refund(Desk& desk) {
    const auto held = desk.open_item(subledger::receivables, {Kind::credit, Kind::payment});
    // The sign is dropped so that the request has a positive amount however the item is carried.
    // Exactly one of the two ids is filled, since the item is either a credit or a payment.
    return {{"refund", sales::RefundInput{desk.date(), desk.bank(), desk.share_of(held.open_cents.abs()),
                                          id_if(held, Kind::credit), id_if(held, Kind::payment)}}};
}

Arguments bill_payment(Desk& desk) {
    // One time in four the money comes back from the vendor, against a credit or an earlier
    // payment, and is_refund below follows from the kind drawn. A credit goes in the same
    // allocation field as a bill, a payment in the next: credit 5 gives {5, none}, payment 5 gives
    // {none, 5}.
    const auto item = desk.dice.one_in(4) ? desk.open_item(subledger::payables, {Kind::credit, Kind::payment})
                                          : desk.open_item(subledger::payables, {Kind::bill});
    const auto applied = desk.share_of(item.open_cents.abs());
    return {{"payment",
             payables::payments::PaymentInput{
                 .vendor_id = item.contact_id,
                 .date = desk.date(),
                 .account_id = desk.bank(),
                 .amount_cents = desk.dice.one_in(3) ? applied + desk.amount() : applied,
                 .is_refund = item.kind != Kind::bill,
                 .allocations = {{item.kind == Kind::payment ? Id{} : item.id, id_if(item, Kind::payment), applied}}}}};
}

template <class ApplyInput, const subledger::Side& side>
Arguments application(Desk& desk) {
    // What is held must be drawn first, because its contact narrows the search for what is owed.
    const auto held = desk.open_item(side, {Kind::credit, Kind::payment});
    const auto owed = desk.open_item(side, {side.charge}, held.contact_id);
    // The smaller of the two amounts is the limit: $40 held against $100 owed applies $40, a part
    // of it, or $40.01. The payment's id comes before the credit's here, the reverse of
    // customer_refund, and both are optional ids, so the compiler wouldn't notice a swap.
    return {{"input", ApplyInput{desk.date(),
                                 id_if(held, Kind::payment),
                                 id_if(held, Kind::credit),
                                 {{owed.id, desk.share_of(std::min(held.open_cents.abs(), owed.open_cents))}}}}};
}

Arguments pay_run(Desk& desk) {
    const auto day = desk.today.iso();
    // Thirteen days back, with both ends counted, makes the fourteen days of a biweekly period: on
    // 2026-03-14 it starts on 2026-03-01. The frequency is the one that the constructor gives
    // every employee.
    return {{"run", payroll::runs::NewPayRun{"biweekly", desk.today.plus_days(-13).iso(), day, day}}};
}

Arguments held_pay(Desk& desk) {
    const auto stub = desk.any("pay_stubs", "pay_run_id IN (SELECT id FROM pay_runs WHERE status = 'draft')");
    // The run is looked up from the stub, so that the two ids belong together. It falls back to 1
    // when the stub doesn't exist.
    return {{"runId", desk.books.find<RowId>("SELECT pay_run_id FROM pay_stubs WHERE id = ?1", stub).value_or(1)},
            {"stubId", stub},
            {"heldCents", desk.amount(300'00)},
            {"note", "Savings"},
            {"returnedCents", desk.dice.one_in(3) ? desk.amount(50'00) : Cents{}}};
}

Arguments held_pay_back(Desk& desk) {
    return {
        {"employeeId", desk.contact()}, {"paidDate", desk.date()}, {"amountCents", desk.amount(50'00)}, {"memo", ""}};
}

Arguments remittance(Desk& desk) {
    // The first seven characters of an ISO date are its year and month, so one month back from
    // 2026-03-14 gives "2026-02".
    return {{"month", desk.today.plus_months(-desk.dice.between(0, 2)).iso().substr(0, 7)}, {"paidDate", desk.date()}};
}

Arguments tax_return(Desk& desk) {
    // Drawn once, so that both ends of the period fall in the same month. The present month can be
    // drawn before it is over.
    const auto month = desk.today.plus_months(-desk.dice.between(0, 2));
    return {{"input", gst_hst::FileInput{month.first_of_month().iso(), month.last_of_month().iso(), desk.date(),
                                         desk.dice.one_in(4) ? desk.amount(100'00) : Cents{}}},
            {"today", desk.today.iso()}};
}

Arguments tax_payment(Desk& desk) {
    // Taking $500.00 off gives anything from -$499.99 to $1,500.00, so about a quarter of these
    // amounts are negative.
    return {{"input", gst_hst::PaymentInput{desk.date(), desk.bank(), desk.amount() - 500'00_cents,
                                            desk.dice.one_in(2) ? desk.any("gst_hst_returns") : Id{}}}};
}

Arguments stock_count(Desk& desk) {
    return {{"count", inventory::CountInput{.date = desk.date(),
                                            .lines = {{.description = "Stock", .value_cents = desk.amount()}}}},
            {"post", true}};
}

Arguments reimbursement(Desk& desk) {
    return {{"input", payables::owner::ReimbursementInput{desk.date(), desk.bank(), desk.amount()}}};
}

Arguments statement(Desk& desk) {
    // The statement's amount is drawn without a look at the books, so a difference usually remains
    // for adjustment() to pick up.
    return {{"accountId", desk.bank()}, {"statement", reconciliation::StatementInput{desk.date(), desk.amount()}}};
}

RowId reconciliation_in_hand(Desk& desk) {
    return desk.any("reconciliations", "status = 'draft'");
}

/// Empty when no reconciliation has been started yet.
reconciliation::ReconciliationDetail worksheet(Desk& desk, RowId id) {
    // The id may be the 1 that any() gives for an empty table, so the row is checked before its
    // detail is read.
    return desk.books.exists("SELECT 1 FROM reconciliations WHERE id = ?1", id)
               ? reconciliation::detail(desk.books, id)
               : reconciliation::ReconciliationDetail{};
}

Arguments ticks(Desk& desk) {
    const auto id = reconciliation_in_hand(desk);
    const bool cleared = !desk.dice.one_in(4);
    std::vector<RowId> line_ids;
    for (const auto& line : worksheet(desk, id).lines) {
        // Only lines not yet in the wanted state are candidates, and about two in three of them
        // are sent. The dice are rolled for those lines alone, so the number of rolls depends on
        // the books.
        if (line.cleared != cleared && !desk.dice.one_in(3)) {
            line_ids.push_back(line.line_id);
        }
    }
    return {{"id", id}, {"lineIds", line_ids}, {"cleared", cleared}};
}

/// Puts whatever is still unexplained down to the bank's charges.
Arguments adjustment(Desk& desk) {
    // Drawn once for both uses: a second draw could send one reconciliation the difference of
    // another.
    const auto id = reconciliation_in_hand(desk);
    return {{"id", id},
            {"input", reconciliation::AdjustmentInput{desk.date(), desk.account({"6160"}),
                                                      worksheet(desk, id).difference_cents}}};
}

Arguments schedule(Desk& desk) {
    const auto entry = journal_entry(desk);
    // The start is the entry's date, which can be 120 days back, so a schedule may be asked for
    // with occurrences already due. It ends 60 days from today.
    return {{"input", recurring::RecurringInput{entry.memo, desk.dice.pick<std::string>({"weekly", "monthly"}),
                                                entry.date, desk.today.plus_days(60).iso(), entry.lines}}};
}

Arguments occurrence(Desk& desk) {
    // The entry is made afresh, not copied from the schedule, so its accounts and amounts needn't
    // match the schedule's lines.
    return {{"id", desk.any("recurring_entries")}, {"entry", journal_entry(desk)}};
}

Arguments lock_date(Desk& desk) {
    // Desk::date reaches back 120 days and this at most 70, so some later dates fall in the locked
    // period. A new draw may also be earlier than the last one.
    return {{"date", desk.today.plus_days(-desk.dice.between(5, 70))}};
}

Arguments new_entry(Desk& desk) {
    return {{"entry", journal_entry(desk)}};
}

Arguments changed_entry(Desk& desk) {
    return {{"id", desk.any("journal_entries", "source = 'manual'")}, {"entry", journal_entry(desk)}};
}

auto row_of(const char* table, const char* condition = "1") {
    // The lambda copies the pointers, not the text, so both arguments must outlive the table, as
    // literals do.
    return [=](Desk& desk) { return Arguments{{"id", desk.any(table, condition)}}; };
}

struct Task {
    std::string command;
    // The number of lots in the draw. With 14 of 115, save_bill comes up about one time in eight.
    int weight;
    std::function<Arguments(Desk&)> arguments;
};

// Lots are laid out in this order, so moving a row changes what a seed gives, just as a new weight
// does. Conditions with max(id) aim at the newest row.
const std::vector<Task> tasks{
    {"post_journal_entry", 4, new_entry},
    {"update_journal_entry", 2, changed_entry},
    {"void_journal_entry", 2, row_of("journal_entries", "source = 'manual'")},
    {"set_locked_through", 1, lock_date},
    {"create_recurring", 1, schedule},
    {"post_recurring", 2, occurrence},
    {"skip_recurring", 1, row_of("recurring_entries")},
    {"start_reconciliation", 2, statement},
    {"set_reconciliation_cleared", 3, ticks},
    {"add_reconciliation_adjustment", 4, adjustment},
    {"finish_reconciliation", 4, row_of("reconciliations", "status = 'draft'")},
    {"undo_reconciliation", 1, row_of("reconciliations", "status = 'finished'")},
    {"delete_reconciliation", 1, row_of("reconciliations", "status = 'draft'")},
    {"save_invoice", 12, invoice},
    {"delete_invoice", 1, row_of("invoices", "status = 'draft'")},
    {"void_invoice", 2, row_of("invoices")},
    {"create_customer_payment", 6, customer_payment},
    {"create_customer_refund", 2, customer_refund},
    {"void_customer_payment", 2, row_of("customer_payments")},
    {"apply_customer_credit", 3, application<sales::ApplyInput, subledger::receivables>},
    {"remove_ar_allocation", 2, row_of("ar_allocations")},
    {"save_bill", 14, bill},
    {"delete_bill", 1, row_of("bills", "status = 'draft'")},
    {"void_bill", 2, row_of("bills")},
    {"create_bill_payment", 8, bill_payment},
    {"void_bill_payment", 2, row_of("bill_payments")},
    {"apply_vendor_credit", 3, application<payables::allocations::ApplyInput, subledger::payables>},
    {"remove_ap_allocation", 2, row_of("ap_allocations")},
    {"reimburse_owner", 1, reimbursement},
    {"save_inventory_count", 1, stock_count},
    {"void_inventory_count", 1, row_of("inventory_counts", "id = (SELECT max(id) FROM inventory_counts)")},
    {"create_pay_run", 3, pay_run},
    {"set_pay_stub_held", 3, held_pay},
    {"post_pay_run", 3, row_of("pay_runs", "status = 'draft'")},
    {"void_pay_run", 2, row_of("pay_runs", "id = (SELECT max(id) FROM pay_runs WHERE status = 'posted')")},
    {"give_back_held_pay", 2, held_pay_back},
    {"void_held_pay_payment", 1, row_of("held_pay_payments")},
    {"record_payroll_remittance", 1, remittance},
    {"file_gst_hst_return", 2, tax_return},
    {"void_gst_hst_return", 2, row_of("gst_hst_returns", "id = (SELECT max(id) FROM gst_hst_returns)")},
    {"record_gst_hst_payment", 2, tax_payment},
    {"void_gst_hst_payment", 1, row_of("gst_hst_payments")},
};

/// Spoils one value, however deep it lies.
json::Value with_slip(const json::Value& value, Dice& dice) {
    // Goes down through one random member at each level until it reaches a plain value. An object
    // or array met on the way must not be empty, since one of its elements is taken.
    if (value.object() != nullptr) {
        auto members = *value.object();
        auto& spoiled = members.at(dice.between(0, std::ssize(members) - 1)).value;
        spoiled = with_slip(spoiled, dice);
        return members;
    }
    if (value.array() != nullptr) {
        auto items = *value.array();
        // The existing items stay, and the last is added again, either as it is or with a slip in
        // it. A payment with one allocation can so be made to allocate the same invoice twice.
        items.push_back(dice.one_in(2) ? items.back() : with_slip(items.back(), dice));
        return items;
    }
    if (value.integer() != nullptr) {
        // 4500 becomes 0, -4500 or 999999, whether it is an amount, a quantity or an id.
        return dice.pick<std::int64_t>({0, -*value.integer(), 999'999});
    }
    // The date is one that no calendar has. Any of the three may land in a field that takes free
    // text, and a value of another type, such as a boolean, comes back unchanged.
    return value.string() != nullptr ? dice.pick<json::Value>({"", "2026-02-30", "soon"}) : value;
}

} // namespace

Business::Business(App& app, std::uint64_t seed) : app_(app), dice_(seed) {
    // Monthly, to match the whole months that tax_return asks for.
    app.call("set_gst_hst_frequency", {{"frequency", "monthly"}});
    for (int number = 1; number <= contacts; ++number) {
        const auto name = fmt::format("Number {}", number);
        app.call("save_customer", {{"customer", sales::Customer{.name = name, .is_active = true}}});
        app.call("save_vendor", {{"vendor", payables::vendors::Vendor{.name = name}}});
        // Rates rise with the number, from $21.37 to $64.11, so the three are paid differently.
        // They are hired before `year` begins, by more than the 120 days that Desk::date can go
        // back.
        app.call("save_employee", {{"employee", payroll::Employee{.first_name = "Employee",
                                                                  .last_name = name,
                                                                  .hire_date = "2025-01-06",
                                                                  .province = "NS",
                                                                  .pay_frequency = "biweekly",
                                                                  .pay_type = "hourly",
                                                                  .pay_rate_cents = Cents{number * 21'37},
                                                                  .default_hours = 75'00,
                                                                  .vacation_pay_mode = "time_off",
                                                                  .dental_benefits_code = 1}}});
    }
}

std::string Business::next_request(Date today) {
    std::vector<const Task*> lots;
    for (const auto& task : tasks) {
        // A task goes in once for each unit of its weight, so an even draw from the lots is a
        // weighted draw of tasks.
        lots.insert(lots.end(), task.weight, &task);
    }
    const auto* task = dice_.pick(lots);
    // The desk refers to the connection and so stays inside the callback. The arguments can leave
    // it, because each already holds its value as JSON text.
    auto arguments = app_.state.with_books([&](db::Connection& books) {
        Desk desk{books, dice_, today};
        return task->arguments(desk);
    });
    if (dice_.one_in(8)) {
        // Only the first argument is ever spoiled, so every builder must give at least one.
        auto& first = arguments.front().text;
        first = json::to_text(with_slip(json::parse(first), dice_));
    }
    return request_text(task->command, arguments);
}

std::vector<std::string> Business::commands() {
    std::vector<std::string> names;
    for (const auto& task : tasks) {
        names.push_back(task.command);
    }
    return names;
}

} // namespace quorin::test
