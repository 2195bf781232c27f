/*
 * Turns typed lines into checked ones, and those into a journal entry. check_lines passes each
 * line through check_line, which settles its amount and has work_out_tax add the tax; total_of and
 * journal_entry rely on those settled figures. A line may lack an account until journal_entry,
 * which is what lets a draft be saved without one.
 */
#include "payables/bill_lines.h"

#include "base/text.h"
#include "gst_hst/tax_codes.h"
#include "ledger/accounts.h"
#include "modules/modules.h"

#include <map>

namespace quorin::payables::bills {
namespace {

namespace tax_codes = gst_hst::tax_codes;

// The quantity assumed when a unit price comes without one.
constexpr std::int64_t one_unit = 100;

// A printed tax wins over the worked-out one, even when it is zero. Any other tax needs an account
// to go to and the same sign as the amount: -50.00 with tax of -2.50 passes, but 0.00 with tax of
// 2.50 is refused.
void work_out_tax(db::Connection& books, CheckedBillLine& line, std::optional<Cents> printed_tax, Date bill_date) {
    const auto code = tax_codes::account_and_rate(books, *line.tax_code_id, bill_date, tax_codes::Side::paid);
    line.tax_account_id = code.account_id;
    line.tax_cents = printed_tax ? *printed_tax : tax_codes::tax_on(line.amount_cents, code.rate_bp);
    if (!line.tax_cents.is_zero()) {
        require(code.account_id.has_value(), "that tax code doesn't charge tax.");
        require(line.tax_cents.is_positive() ? line.amount_cents.is_positive() : line.amount_cents.is_negative(),
                "the tax and the amount must both be positive or both negative.");
    }
}

CheckedBillLine check_line(db::Connection& books, const BillLineInput& input, Date bill_date, bool has_sales_tax,
                           bool has_inventory) {
    if (input.account_id) {
        check_account(books, *input.account_id);
    }
    require(input.quantity.value_or(0) >= 0, "the quantity can't be negative.");

    // A unit price overrides the typed amount: a quantity of 250 (2.5 units) at 4.00 makes 10.00.
    // The quantity is kept only when an item or a unit price gives it a meaning; otherwise it is
    // dropped.
    CheckedBillLine line{
        .account_id = input.account_id,
        .tax_code_id = input.tax_code_id,
        .item_id = input.item_id,
        .quantity = input.item_id || input.unit_price_cents ? input.quantity : std::nullopt,
        .unit_price_cents = input.unit_price_cents,
        .description = text::trim(input.description),
        .amount_cents = input.unit_price_cents
                            ? money::line_amount(input.quantity.value_or(one_unit), *input.unit_price_cents)
                            : input.amount_cents,
    };
    if (input.tax_code_id) {
        require(
            has_sales_tax,
            "GST/HST is turned off for this company, so bills can't have tax codes. Include the tax in the amount.");
        work_out_tax(books, line, input.tax_cents, bill_date);
    } else {
        // Without a code there is no account to post the tax to, so a tax other than zero can't be
        // accepted.
        require(input.tax_cents.value_or(Cents{}).is_zero(), "choose a tax code for the tax.");
    }
    if (input.item_id) {
        require(has_inventory, "Inventory is turned off for this company, so lines can't have items.");
        require(books.exists("SELECT 1 FROM inventory_items WHERE id = ?1", *input.item_id), "choose an item.");
    }
    return line;
}

} // namespace

void check_account(db::Connection& books, RowId account_id) {
    const auto account = required(ledger::find_account(books, account_id), "Choose an account.");
    ledger::require_active(account);
    require(!ledger::is_control_account(account), "Choose what the bill is for, such as Purchases or Rent, not {}.",
            account.name);
}

std::vector<CheckedBillLine> check_lines(db::Connection& books, const std::vector<BillLineInput>& lines,
                                         Date bill_date) {
    const bool has_sales_tax = modules::has_sales_tax(books);
    const bool has_inventory = modules::inventory_enabled(books);
    // Rates are looked up for the whole bill first, so a code with no known rate on the bill date
    // is reported ahead of problems in single lines.
    for (const auto& line : lines) {
        if (has_sales_tax && line.tax_code_id) {
            tax_codes::require_rate_known(books, *line.tax_code_id, bill_date);
        }
    }
    std::vector<CheckedBillLine> checked;
    for (const auto& line : lines) {
        checked.push_back(on_line(checked.size() + 1,
                                  [&] { return check_line(books, line, bill_date, has_sales_tax, has_inventory); }));
    }
    return checked;
}

Cents total_of(const std::vector<CheckedBillLine>& lines) {
    return money::sum(lines, &CheckedBillLine::amount_cents) + money::sum(lines, &CheckedBillLine::tax_cents);
}

// A bill with a line of 100.00 and tax of 5.00 debits 100.00 and 5.00 and credits payables with
// 105.00. A credit note makes the same calls with each amount negated.
ledger::NewJournalEntry journal_entry(db::Connection& books, Date bill_date, std::string memo,
                                      const std::string& vendor_name, const std::vector<CheckedBillLine>& lines,
                                      bool is_credit) {
    require(!lines.empty(), "Add at least one line.");
    const auto total = total_of(lines);
    // Single lines may be negative, such as a discount, as long as the whole stays above zero.
    require(total.is_positive(), "The total must be more than zero.");
    const auto with_sign = [&](Cents amount) { return is_credit ? -amount : amount; };

    ledger::NewJournalEntry entry{.date = bill_date.iso(), .memo = std::move(memo)};
    // Tax is gathered by account, so lines with 5.00 and 2.50 for the same account make one debit
    // of 7.50.
    std::map<RowId, Cents> tax_by_account;
    for (std::size_t number = 0; const auto& line : lines) {
        // The count goes up inside the argument, so it advances on every line and not just on a
        // failing one.
        entry.debit(required(line.account_id, "Line {}: choose an account.", ++number), with_sign(line.amount_cents),
                    line.description.empty() ? vendor_name : line.description);
        if (line.tax_account_id) {
            tax_by_account[*line.tax_account_id] += line.tax_cents;
        }
    }
    for (const auto& [account_id, tax] : tax_by_account) {
        entry.debit(account_id, with_sign(tax), "GST/HST paid");
    }
    entry.credit(ledger::account_id_by_number(books, ledger::account_number::payables), with_sign(total), vendor_name);
    return entry;
}

} // namespace quorin::payables::bills
