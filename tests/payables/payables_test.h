// A company with a vendor, and short ways to bill and pay.
#pragma once

#include "payables/allocations.h"
#include "payables/bill_saving.h"
#include "payables/bills.h"
#include "payables/payments.h"
#include "payables/vendors.h"
#include "support/books_test.h"

namespace quorin::test {

using payables::bills::BillDetail;
using payables::bills::BillInput;
using payables::bills::BillLineInput;
using payables::payments::BillPaymentDetail;
using payables::payments::PaymentInput;
using payables::vendors::Vendor;

// BooksTest is constructed first, so its commands can already be called when the vendor below is
// saved. Tests derived from this class can in turn use the vendor in their own members.
class PayablesTest : public BooksTest {
protected:
    RowId add_vendor(std::string name) {
        return call<RowId>("save_vendor", {{"vendor", Vendor{.name = std::move(name)}}});
    }

    /// Rent without tax, due on receipt.
    BillInput bill(Cents amount, const std::string& date = "2026-03-01") {
        return {.vendor_id = vendor,
                .bill_date = date,
                .due_date = date,
                .lines = {{.account_id = account("6100"), .amount_cents = amount}}};
    }

    // The amount stays positive: is_credit alone turns the document round.
    BillInput credit_note(Cents amount, const std::string& date = "2026-03-01") {
        auto credit = bill(amount, date);
        credit.is_credit = true;
        return credit;
    }

    // The date is later than the default bill date, and the money leaves 1010. The allocations say
    // how much goes to which document.
    PaymentInput payment(std::vector<payables::payments::Allocation> allocations, std::string date = "2026-03-10") {
        return {.vendor_id = vendor,
                .date = std::move(date),
                .account_id = account("1010"),
                .allocations = std::move(allocations)};
    }

    // Posts unless told otherwise, and with false leaves a draft. An id in the input changes that
    // document instead of adding one.
    RowId save(const BillInput& input, bool post = true) {
        return call<RowId>("save_bill", {{"bill", input}, {"post", post}});
    }
    RowId pay(const PaymentInput& input) { return call<RowId>("create_bill_payment", {{"payment", input}}); }
    BillDetail get_bill(RowId id) { return call<BillDetail>("get_bill", {{"id", id}}); }
    BillPaymentDetail get_payment(RowId id) { return call<BillPaymentDetail>("get_bill_payment", {{"id", id}}); }

    /// The source and memo, then "number debit credit description" for each line.
    std::vector<std::string> entry_text(RowId entry_id) {
        // The inner SELECT keeps the lines in the order they were posted, since an ORDER BY at the
        // end would sort the heading with them. Amounts are in cents, as in "5000 2999 0 Boots".
        return sql().all<std::string>(R"(
            SELECT source || ': ' || memo FROM journal_entries WHERE id = ?1 UNION ALL
            SELECT * FROM (SELECT printf('%s %d %d %s', number, debit_cents, credit_cents, description)
                           FROM journal_lines l JOIN accounts a ON a.id = account_id WHERE entry_id = ?1 ORDER BY l.id))",
                                      entry_id);
    }

    // Saved anew for each test, before its body runs, and the first vendor, so its id is 1.
    const RowId vendor = add_vendor("Northern Supply");
};

/// One way to spoil a valid input, and the sentence that it is refused with.
template <class Input>
using Faults = std::vector<std::pair<std::function<void(Input&)>, std::string>>;

} // namespace quorin::test
