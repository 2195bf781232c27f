// The fixture of the sales tests: a company with one customer, and short ways to bill them.
#pragma once

#include "sales/aging.h"
#include "sales/allocations.h"
#include "sales/customers.h"
#include "sales/invoice_entry.h"
#include "sales/invoices.h"
#include "sales/payment_entry.h"
#include "sales/payments.h"
#include "sales/stripe/sync.h"
#include "support/books_test.h"

namespace quorin::test {

// Each test starts with the books of BooksTest and one saved customer, `bakery`. sale() and
// receipt() only build inputs that bill or credit that customer, while save(), pay(), invoice()
// and payment() run the commands by name. A test that needs another customer changes customer_id
// on the built input before saving it.
class SalesTest : public BooksTest {
protected:
    RowId add_customer(std::string name) {
        const sales::Customer customer{.name = std::move(name), .terms_days = 30, .is_active = true};
        return call<RowId>("save_customer", {{"customer", customer}});
    }

    /// One line without tax, due on its date.
    sales::InvoiceInput sale(const std::string& date, Cents amount, bool is_credit = false) {
        return {{}, bakery, date, date, "", is_credit, {{account("4000"), "", 100, amount}}};
    }
    RowId save(const sales::InvoiceInput& invoice, bool post = true) {
        return call<RowId>("save_invoice", {{"invoice", invoice}, {"post", post}});
    }
    sales::InvoiceDetail invoice(RowId id) { return call<sales::InvoiceDetail>("get_invoice", {{"id", id}}); }

    // Without an amount the payment is for what `paid` adds up to. With an amount and nothing in
    // `paid`, it stays unapplied on the customer's account, ready to be applied later.
    sales::PaymentInput receipt(std::string date, std::optional<Cents> amount,
                                std::vector<sales::Allocation> paid = {}) {
        return {.customer_id = bakery,
                .date = std::move(date),
                .account_id = account("1010"),
                .amount_cents = amount,
                .allocations = std::move(paid)};
    }
    RowId pay(const sales::PaymentInput& payment) {
        return call<sales::RecordedPayment>("create_customer_payment", {{"payment", payment}}).id;
    }
    sales::CustomerPaymentDetail payment(RowId id) {
        return call<sales::CustomerPaymentDetail>("get_customer_payment", {{"id", id}});
    }

    /// The memo, and then each line as "account description net-debit".
    std::vector<std::string> entry(RowId id) {
        auto lines = sql().all<std::string>(R"(
            SELECT a.number || ' ' || l.description || ' ' || (l.debit_cents - l.credit_cents)
            FROM journal_lines l JOIN accounts a ON a.id = l.account_id WHERE l.entry_id = ?1 ORDER BY l.id)",
                                            id);
        // The memo goes in front, so expected lists begin with it. Credits come out negative: a
        // credit of 10000 cents to 1100 reads "1100 Bakery -10000".
        lines.insert(lines.begin(), sql().one<std::string>("SELECT memo FROM journal_entries WHERE id = ?1", id));
        return lines;
    }

    static constexpr Cents most{std::numeric_limits<std::int64_t>::max()};
    // Initialised by running a command, so the customer is in the books before the constructor
    // body of a derived fixture starts.
    RowId bakery = add_customer("Bakery");
};

} // namespace quorin::test
