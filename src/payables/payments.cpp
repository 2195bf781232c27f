/*
 * Records money paid to vendors and refunds received from them, each as a bill_payments row backed
 * by a journal entry. Creating one checks the input, posts the entry, inserts the row that refers
 * to it, points the entry back at the row, and then applies the amounts to bills, credit notes or
 * payments, all in one transaction. The is_refund flag reverses both the ledger lines and the
 * direction of the applications. Reads share one query that derives the status and the unapplied
 * amount, which are never written with the row.
 */
#include "payables/payments.h"

#include "base/amount_bound.h"
#include "base/text.h"
#include "db/dates.h"
#include "ledger/accounts.h"
#include "payables/vendors.h"

#include <algorithm>
#include <set>

namespace quorin::payables::payments {
namespace {

using ledger::Source;
using subledger::Document;
using subledger::Kind;

// A payment of 500.00 with effective allocations of 300.00 and 50.00 has 150.00 unapplied; once
// voided it shows zero. SUM over no rows is NULL, so without COALESCE a payment with no
// allocations would show no amount. SQLite keeps CROSS JOIN tables in the order written, so
// payments stay the outer loop. The trailing space lets callers append a clause.
const std::string select_payments = R"(
    SELECT p.id, p.vendor_id, v.name AS vendor_name, p.is_refund, p.date, p.account_id, a.name AS account_name,
           p.cheque_number, p.reference, p.memo, p.amount_cents, p.journal_entry_id,
           IIF(p.voided_at IS NULL, 'posted', 'voided') AS status,
           IIF(p.voided_at IS NULL, p.amount_cents - COALESCE(
               IIF(p.is_refund, (SELECT SUM(amount_cents) FROM effective_ap_allocations WHERE refund_id = p.id),
                                (SELECT SUM(amount_cents) FROM effective_ap_allocations WHERE payment_id = p.id)),
               0), 0) AS unapplied_cents
    FROM bill_payments p CROSS JOIN vendors v ON v.id = p.vendor_id CROSS JOIN accounts a ON a.id = p.account_id )";

Kind kind_of(bool is_refund) {
    return is_refund ? Kind::refund : Kind::payment;
}

/// A liability will do: a credit card, or the owner's own money.
void check_account(db::Connection& books, RowId id) {
    const auto account = ledger::find_account(books, id);
    if (account) {
        ledger::require_active(*account);
    }
    // A missing account skips the test above and is refused here, before anything dereferences it.
    require(account && !ledger::is_control_account(*account) &&
                (account->type == ledger::AccountType::asset || account->type == ledger::AccountType::liability),
            "Choose the bank, cash or credit card account.");
}

// For a payment, only a bill alone will do: an allocation with both ids, or neither, leaves the
// document empty and is refused at the end.
Document document_of(const Allocation& allocation, bool is_refund) {
    std::optional<Document> document;
    if (is_refund) {
        document = subledger::payment_or_credit(allocation.payment_id, allocation.bill_id);
    } else if (allocation.bill_id && !allocation.payment_id) {
        document = {Kind::bill, *allocation.bill_id};
    }
    return required(document, "Each amount must be for one bill, credit note or payment.");
}

/// Returns the amount of the payment or refund.
Cents check_amounts(const PaymentInput& input) {
    // Keyed by kind as well as id, because a bill and a payment can have the same number.
    std::set<std::pair<Kind, RowId>> listed;
    Cents allocated;
    for (const auto& allocation : input.allocations) {
        const auto [kind, id] = document_of(allocation, input.is_refund);
        require(listed.emplace(kind, id).second, "The same document is listed twice.");
        require(!allocation.amount_cents.is_negative(), "Amounts can't be negative.");
        allocated += allocation.amount_cents;
    }

    // With 300.00 and 50.00 allocated, no amount given means 350.00, while 400.00 given leaves
    // 50.00 unapplied. No amount and no allocations come to zero, which is refused next.
    const auto amount = input.amount_cents.value_or(allocated);
    require(amount.is_positive(), "{}",
            input.is_refund ? "Enter the amount refunded."
                            : "Enter how much you paid, or how much you're paying on at least one bill.");
    require(allocated <= amount, "The amounts applied add up to {}, more than the {} of {}.", allocated,
            kind_of(input.is_refund), amount);
    // Too much has been refused above, so this catches a shortfall: a refund of 100.00 with only
    // 80.00 matched. A payment may fall short, and keeps the rest as unapplied.
    require(!input.is_refund || allocated == amount,
            "Match the whole refund to the credit notes or payments it's for.");
    return amount;
}

/// A voided cheque keeps its number: the paper has been used.
void check_cheque_number(db::Connection& books, RowId account_id, std::int64_t number) {
    require(number > 0, "Cheque numbers are whole numbers above zero.");
    require(number <= money::largest_number, "Keep the cheque number to {} or below.",
            money::grouped(money::largest_number));
    // Numbers are unique within one account, so two accounts may both have a cheque 104.
    if (const auto used = books.find<Date>(
            "SELECT date FROM bill_payments WHERE account_id = ?1 AND cheque_number = ?2", account_id, number)) {
        refuse("Cheque {} was already used on {}.", number, *used);
    }
}

// Gathers the checked and trimmed values that create inserts. The journal entry's id is still
// unset, and create must fill it in before the insert. A cheque number sent with a refund is
// dropped without a refusal.
BillPayment check_payment(db::Connection& books, const PaymentInput& input) {
    BillPayment payment{
        .vendor_id = input.vendor_id,
        .vendor_name = vendors::get(books, input.vendor_id).name,
        .is_refund = input.is_refund,
        .date = db::require_date(input.date, fmt::format("Enter the date of the {}.", kind_of(input.is_refund))),
        .account_id = input.account_id,
        .cheque_number = input.is_refund ? std::nullopt : input.cheque_number,
        .reference = text::trim(input.reference),
        .memo = text::trim(input.memo),
    };
    check_account(books, payment.account_id);
    payment.amount_cents = check_amounts(input);
    if (payment.cheque_number) {
        check_cheque_number(books, payment.account_id, *payment.cheque_number);
    }
    return payment;
}

ledger::NewJournalEntry entry_of(db::Connection& books, const BillPayment& payment) {
    ledger::NewJournalEntry entry{
        .date = payment.date.iso(),
        .memo = payment.is_refund ? "Refund from " + payment.vendor_name : "Payment to " + payment.vendor_name,
    };
    // The cheque number wins over the reference: "Payment to V (cheque 104)" leaves the reference
    // out even if there is one.
    if (payment.cheque_number) {
        entry.memo += fmt::format(" (cheque {})", *payment.cheque_number);
    } else if (!payment.reference.empty()) {
        entry.memo += fmt::format(" ({})", payment.reference);
    }

    const auto payables_id = ledger::account_id_by_number(books, ledger::account_number::payables);
    const auto& description = payment.memo.empty() ? payment.vendor_name : payment.memo;
    // Both lines carry the same amount, so the entry balances. A payment of 80.00 debits payables
    // and credits the bank or card; a refund of 80.00 does the reverse.
    if (payment.is_refund) {
        entry.debit(payment.account_id, payment.amount_cents, description);
        entry.credit(payables_id, payment.amount_cents, payment.vendor_name);
    } else {
        entry.debit(payables_id, payment.amount_cents, payment.vendor_name);
        entry.credit(payment.account_id, payment.amount_cents, description);
    }
    return entry;
}

BillPayment summary(db::Connection& books, RowId id) {
    return required(books.find<BillPayment>(select_payments + "WHERE p.id = ?1", id), "Payment not found.");
}

} // namespace

std::vector<BillPayment> list(db::Connection& books, std::optional<RowId> vendor_id) {
    // The stable sort by date keeps this order within a day. Payments 1 and 3 of May 3 and payment
    // 2 of May 5 come out as 2, 3, 1.
    const std::string order = "ORDER BY p.id DESC";
    auto payments = vendor_id ? books.all<BillPayment>(select_payments + "WHERE p.vendor_id = ?1 " + order, *vendor_id)
                              : books.all<BillPayment>(select_payments + order);
    // Sorted here, because SQLite would copy every one of these wide rows to do it.
    std::ranges::stable_sort(payments, std::greater{}, &BillPayment::date);
    return payments;
}

BillPaymentDetail get(db::Connection& books, RowId id) {
    BillPaymentDetail detail{summary(books, id)};
    detail.applications = subledger::applications(books, subledger::payables, {kind_of(detail.payment.is_refund), id});
    return detail;
}

RowId create(db::Connection& books, const PaymentInput& input) {
    db::Transaction transaction{books};
    auto payment = check_payment(books, input);
    // The entry goes first because the row stores its id; the row's own id exists only after the
    // insert, so the link back is set separately.
    payment.journal_entry_id = ledger::post_entry(books, entry_of(books, payment),
                                                  payment.is_refund ? Source::vendor_refund : Source::bill_payment);
    const auto id = books.insert(R"(
        INSERT INTO bill_payments (vendor_id, date, account_id, reference, memo, amount_cents, journal_entry_id,
                                   is_refund, cheque_number)
        VALUES (:vendor_id, :date, :account_id, :reference, :memo, :amount_cents, :journal_entry_id, :is_refund,
                :cheque_number))",
                                 db::fields(payment));
    ledger::set_source_id(books, payment.journal_entry_id, id);

    for (const auto& allocation : input.allocations) {
        Document source{kind_of(payment.is_refund), id};
        auto target = document_of(allocation, payment.is_refund);
        // Payment 12 on bill 7 has the payment as source and the bill as target. Refund 12 of
        // credit note 7 is swapped, so that the credit note is the source and the refund the
        // target.
        if (payment.is_refund) {
            // A payment settles its documents, where a refund is settled by them.
            std::swap(source, target);
        }
        subledger::apply(books, subledger::payables, input.date, source, target, allocation.amount_cents);
    }
    transaction.commit();
    return id;
}

BillPaymentDetail void_payment(db::Connection& books, RowId id) {
    db::Transaction transaction{books};
    const auto payment = summary(books, id);
    require(payment.status != ledger::DocumentStatus::voided, "This has already been voided.");
    // Matches only when this is the payment that a refund drew on, so voiding a refund itself
    // isn't stopped here.
    require(!books.exists("SELECT 1 FROM effective_ap_allocations WHERE payment_id = ?1 AND refund_id IS NOT NULL", id),
            "The vendor refunded part of this payment. Void the refund first.");
    ledger::void_document(books, "bill_payments", id,
                          payment.is_refund ? Source::vendor_refund_void : Source::bill_payment_void);
    transaction.commit();
    // Read again after the commit, so the caller sees the voided status and nothing unapplied.
    return get(books, id);
}

std::optional<std::int64_t> next_cheque_number(db::Connection& books, RowId account_id) {
    // MAX always gives one row, with NULL when the account has no cheques, hence an optional value
    // instead of an optional row. A highest of 104 suggests 105; at the largest number there is no
    // suggestion, since check_cheque_number would refuse the next.
    const auto highest = books.one<std::optional<std::int64_t>>(
        "SELECT MAX(cheque_number) FROM bill_payments WHERE account_id = ?1 AND cheque_number IS NOT NULL", account_id);
    return highest && *highest < money::largest_number ? std::optional{*highest + 1} : std::nullopt;
}

} // namespace quorin::payables::payments
