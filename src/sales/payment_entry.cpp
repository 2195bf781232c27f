/*
 * Records money received from customers and money paid back to them, each as a customer_payments
 * row tied to a journal entry and matched with the documents it settles. Both entry points gather
 * their input into one Movement, check it, post it and only then apply it, since the matching
 * needs the new row's id. The writes share one transaction that commits last, so a refusal on the
 * way leaves neither a row nor an entry behind.
 */
#include "sales/payment_entry.h"

#include "base/text.h"
#include "db/dates.h"
#include "ledger/accounts.h"
#include "ledger/posting.h"
#include "sales/customers.h"
#include "subledger/applications.h"

#include <set>

namespace quorin::sales::payments {
namespace {

using subledger::Kind;
using subledger::receivables;

/// A payment or a refund that has passed its checks.
struct Movement {
    // False unless set: record() leaves it out of its initializer, and only refund() turns it on.
    bool is_refund;
    Customer customer;
    Date date;
    RowId account_id;
    std::string reference;
    std::string memo;
    // The full amount, before any fee is taken off. It is positive for payments and refunds alike,
    // and is_refund decides which way it is posted.
    Cents amount_cents;
    // Only a payment can carry one; refund() leaves it empty.
    std::optional<ProcessingFee> fee;
    std::optional<std::string> stripe_session_id;

    // Zero without a fee, so the sums, the checks and the stored column need no separate case.
    Cents fee_cents() const { return fee ? fee->amount_cents : Cents{}; }
};

/// A liability passes too: a refund may go back on a credit card.
void check_deposit_account(db::Connection& books, RowId account_id) {
    using enum ledger::AccountType;
    // An inactive account is refused by require_active before the general check. A missing one
    // skips that step and is refused below, where testing the optional first keeps it from being
    // dereferenced.
    const auto account = ledger::find_account(books, account_id);
    if (account) {
        ledger::require_active(*account);
    }
    require(account && !ledger::is_control_account(*account) && (account->type == asset || account->type == liability),
            "Choose the bank or cash account the money went into.");
}

// Checks one allocation by itself against the invoice's open amount. It can't see other
// allocations to the same invoice, so the caller has to rule out duplicates first.
void check_allocation(db::Connection& books, const Allocation& allocation, const Customer& customer, Date date) {
    require(!allocation.amount_cents.is_negative(), "Amounts can't be negative.");
    // An invoice that isn't found and one that belongs to another customer get the same message.
    const auto invoice = subledger::open_document(books, receivables, {Kind::invoice, allocation.invoice_id});
    require(invoice && invoice->contact_id == customer.id, "Choose posted invoices from {}.", customer.name);
    const auto number = books.one<std::string>("SELECT COALESCE(invoice_number, '') FROM invoices WHERE id = ?1",
                                               allocation.invoice_id);
    // A payment on the invoice's own date is accepted.
    require(date >= invoice->date, "The payment date is before invoice {} ({}).", number, invoice->date);
    require(allocation.amount_cents <= invoice->open_cents, "Invoice {} only has {} left to pay.", number,
            invoice->open_cents);
}

ledger::NewJournalEntry journal_entry(db::Connection& books, const Movement& money) {
    const auto& name = money.customer.name;
    // Without a memo, the line on the bank or cash account shows the customer's name.
    const auto& description = money.memo.empty() ? name : money.memo;
    const auto receivables_id = ledger::account_id_by_number(books, ledger::account_number::receivables);
    ledger::NewJournalEntry entry{
        .date = money.date.iso(),
        .memo = fmt::format("{} {}{}", money.is_refund ? "Refund to" : "Payment from", name,
                            money.reference.empty() ? "" : fmt::format(" ({})", money.reference)),
    };
    if (money.is_refund) {
        entry.debit(receivables_id, money.amount_cents, name);
        entry.credit(money.account_id, money.amount_cents, description);
        return entry;
    }
    entry.debit(money.account_id, money.amount_cents - money.fee_cents(), description);
    if (money.fee) {
        entry.debit(money.fee->account_id, money.fee->amount_cents, "Payment processing fee");
    }
    entry.credit(receivables_id, money.amount_cents, name);
    return entry;
}

// The row and its entry refer to each other. The entry is posted first because the row stores its
// id; once the row exists, the entry is given the row's id in turn.
RowId post(db::Connection& books, const Movement& money) {
    const auto source = money.is_refund ? ledger::Source::customer_refund : ledger::Source::customer_payment;
    const auto entry_id = ledger::post_entry(books, journal_entry(books, money), source);
    const auto fee_account_id = money.fee ? std::optional{money.fee->account_id} : std::nullopt;
    const auto id =
        books.insert(R"(
        INSERT INTO customer_payments (customer_id, date, account_id, reference, memo, amount_cents, fee_cents,
                                       fee_account_id, stripe_session_id, journal_entry_id, is_refund)
        VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11))",
                     money.customer.id, money.date, money.account_id, money.reference, money.memo, money.amount_cents,
                     money.fee_cents(), fee_account_id, money.stripe_session_id, entry_id, money.is_refund);
    ledger::set_source_id(books, entry_id, id);
    return id;
}

} // namespace

RowId record(db::Connection& books, const PaymentInput& payment, std::optional<ProcessingFee> fee,
             const std::optional<std::string>& stripe_session_id) {
    db::Transaction transaction{books};
    Movement money{
        .customer = customers::get(books, payment.customer_id),
        .date = db::require_date(payment.date, "Enter the date of the payment."),
        .account_id = payment.account_id,
        .reference = text::trim(payment.reference),
        .memo = text::trim(payment.memo),
        .fee = fee,
        .stripe_session_id = stripe_session_id,
    };
    check_deposit_account(books, payment.account_id);

    auto allocations = payment.allocations;
    // Zero amounts go before the checks, so an invoice listed with nothing against it is neither
    // validated nor counted as a duplicate.
    std::erase_if(allocations, [](const Allocation& allocation) { return allocation.amount_cents.is_zero(); });
    Cents applied;
    // Two allocations to one invoice could each fit its open amount yet exceed it together: with
    // 80.00 open, 60.00 twice would pass check_allocation both times. Refusing the repeat closes
    // that gap.
    for (std::set<RowId> seen; const auto& allocation : allocations) {
        require(seen.insert(allocation.invoice_id).second, "The same invoice is listed twice.");
        check_allocation(books, allocation, money.customer, money.date);
        applied += allocation.amount_cents;
    }

    // With no amount given, allocations of 30.00 and 20.00 make a payment of 50.00. With 80.00
    // given, the same allocations leave 30.00 unapplied. No amount and no allocations come to
    // zero, which the next check refuses.
    money.amount_cents = payment.amount_cents.value_or(applied);
    require(money.amount_cents.is_positive(),
            "Enter how much was received, or how much is being paid on at least one invoice.");
    require(applied <= money.amount_cents, "The amounts applied add up to {}, more than the payment of {}.", applied,
            money.amount_cents);
    // The fee must be strictly smaller, so that the amount debited to the deposit account stays
    // above zero.
    require(!money.fee_cents().is_negative() && money.fee_cents() < money.amount_cents,
            "The fee must be less than the payment.");

    const auto id = post(books, money);
    for (const auto& [invoice_id, amount] : allocations) {
        subledger::apply(books, receivables, payment.date, {Kind::payment, id}, {Kind::invoice, invoice_id}, amount);
    }
    transaction.commit();
    return id;
}

RowId refund(db::Connection& books, const RefundInput& refund) {
    const auto refunded = required(subledger::payment_or_credit(refund.payment_id, refund.credit_id),
                                   "Choose the credit note or payment being refunded.");
    db::Transaction transaction{books};
    // The id alone doesn't say which table it belongs to, so the query follows the field that was
    // filled in. Taking the customer from the document itself means the caller can't record the
    // refund under somebody else.
    const auto* select_customer = refund.payment_id ? "SELECT customer_id FROM customer_payments WHERE id = ?1"
                                                    : "SELECT customer_id FROM invoices WHERE id = ?1";
    const auto customer_id =
        required(books.find<RowId>(select_customer, refunded.id), "That credit note or payment wasn't found.");
    const Movement money{
        .is_refund = true,
        .customer = customers::get(books, customer_id),
        .date = db::require_date(refund.date, "Enter the date of the refund."),
        .account_id = refund.account_id,
        .reference = text::trim(refund.reference),
        .memo = text::trim(refund.memo),
        .amount_cents = refund.amount_cents,
    };
    check_deposit_account(books, refund.account_id);
    require(refund.amount_cents.is_positive(), "Enter the amount refunded.");
    // Read inside the transaction, before the refund is posted. Refunding exactly what is left is
    // allowed.
    const auto left = subledger::require_open(books, receivables, refunded).open_cents;
    require(refund.amount_cents <= left, "Only {} is left to refund.", left);

    const auto id = post(books, money);
    // Here the payment or credit note is the source and the refund takes the place that an invoice
    // has when a payment is applied.
    subledger::apply(books, receivables, refund.date, refunded, {Kind::refund, id}, refund.amount_cents);
    transaction.commit();
    return id;
}

} // namespace quorin::sales::payments
