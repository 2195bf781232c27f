// What customers and vendors owed as of a locked day stays what it was: an application dated then can be neither made
// nor removed, on either side, and one made later counts from its own date.

#include "payables/aging.h"
#include "payables/allocations.h"
#include "payables/bill_saving.h"
#include "payables/payments.h"
#include "payables/vendors.h"
#include "sales/aging.h"
#include "sales/allocations.h"
#include "sales/customers.h"
#include "sales/invoice_entry.h"
#include "sales/payment_entry.h"
#include "sales/stripe/sync.h"
#include "support/books_test.h"

namespace quorin::test {
namespace {

/// One side's documents: two charges of $100.00 in January, a payment on the 20th that settles the first, and a
/// credit note of $10.00.
struct SideUnderTest {
    // These four are command names, so that one run of steps can serve both sides by sending
    // different commands. The ids below them are filled in by the fixture's constructor.
    std::string aging;
    std::string apply;
    std::string remove;
    std::string get_payment;
    RowId first{};
    RowId second{};
    RowId payment{};
    RowId credit{};
};

class LockedApplications : public BooksTest {
protected:
    // The charges are saved before the payments, which need the id of the first charge to settle
    // it. Both sides use the same dates and amounts, so one set of expected balances fits both.
    LockedApplications() {
        const auto customer = call<RowId>(
            "save_customer", {{"customer", sales::Customer{.name = "Bakery", .terms_days = 30, .is_active = true}}});
        // One date serves as both the document's date and its due date.
        const auto sale = [&](const std::string& date, Cents amount, bool is_credit) {
            const sales::InvoiceInput invoice{
                {}, customer, date, date, "", is_credit, {{account("4000"), "", 100, amount}}};
            return call<RowId>("save_invoice", {{"invoice", invoice}, {"post", true}});
        };
        receivables.first = sale("2026-01-05", 100'00_cents, false);
        receivables.second = sale("2026-01-06", 100'00_cents, false);
        receivables.credit = sale("2026-01-10", 10'00_cents, true);
        // No amount is given, just the allocation. The payment comes to the $100.00 allocated, and
        // nothing of it shows as open later.
        const sales::PaymentInput receipt{.customer_id = customer,
                                          .date = "2026-01-20",
                                          .account_id = account("1010"),
                                          .allocations = {{receivables.first, 100'00_cents}}};
        receivables.payment = call<sales::RecordedPayment>("create_customer_payment", {{"payment", receipt}}).id;

        const auto vendor =
            call<RowId>("save_vendor", {{"vendor", payables::vendors::Vendor{.name = "Northern Supply"}}});
        const auto bill = [&](const std::string& date, Cents amount, bool is_credit) {
            const payables::bills::BillInput input{.vendor_id = vendor,
                                                   .bill_date = date,
                                                   .due_date = date,
                                                   .is_credit = is_credit,
                                                   .lines = {{.account_id = account("6100"), .amount_cents = amount}}};
            return call<RowId>("save_bill", {{"bill", input}, {"post", true}});
        };
        payables.first = bill("2026-01-05", 100'00_cents, false);
        payables.second = bill("2026-01-06", 100'00_cents, false);
        payables.credit = bill("2026-01-10", 10'00_cents, true);
        const payables::payments::PaymentInput cheque{.vendor_id = vendor,
                                                      .date = "2026-01-20",
                                                      .account_id = account("1010"),
                                                      .allocations = {{payables.first, {}, 100'00_cents}}};
        payables.payment = call<RowId>("create_bill_payment", {{"payment", cheque}});
    }

    /// "id balance" for each open charge and credit, as of the day.
    std::vector<std::string> open_on(const SideUnderTest& side, const std::string& date) {
        std::vector<std::string> open;
        // The reply is kept in a variable because the arrays looped over below live inside it.
        const auto aging = call(side.aging, {{"asOf", date}});
        // The side is told by its address, so callers have to pass the fixture's own member. A
        // copy of receivables would be taken for payables.
        for (const auto& row : *aging[&side == &receivables ? "customers" : "vendors"].array()) {
            for (const auto& item : *row["items"].array()) {
                // An open charge of $100.00 reads like "invoice 2 10000", in cents, and a credit's
                // balance is negative.
                open.push_back(fmt::format("{} {} {}", *item["kind"].string(), *item["id"].integer(),
                                           *item["balanceCents"].integer()));
            }
        }
        return open;
    }

    /// The application of the side's payment.
    RowId payment_application(const SideUnderTest& side) {
        // The payment was allocated to one charge, so its first application is the one wanted. The
        // id is copied out before the reply, a temporary, is gone.
        return *call(side.get_payment, {{"id", side.payment}})["applications"][0]["id"].integer();
    }

    // Both input types are filled from the same brace list, so their members have to stay in the
    // same order: the date, one left empty, the credit, and what it is applied to. The amount is
    // the whole $10.00 credit.
    template <class Input>
    Input credit_to(const SideUnderTest& side, std::string date, RowId charge) {
        return {std::move(date), {}, side.credit, {{charge, 10'00_cents}}};
    }
    Arguments applying(const SideUnderTest& side, const std::string& date, RowId charge) {
        if (&side == &receivables) {
            return {{"input", credit_to<sales::ApplyInput>(side, date, charge)}};
        }
        return {{"input", credit_to<payables::allocations::ApplyInput>(side, date, charge)}};
    }

    // These names are set before the constructor's body runs, which uses the two members to keep
    // the ids it gets back.
    SideUnderTest receivables{"receivables_aging", "apply_customer_credit", "remove_ar_allocation",
                              "get_customer_payment"};
    SideUnderTest payables{"payables_aging", "apply_vendor_credit", "remove_ap_allocation", "get_bill_payment"};
};

TEST_F(LockedApplications, AreNeitherMadeNorRemovedAndLaterOnesCountFromTheirDate) {
    // The lock comes after the fixture's documents, which are dated in the month it closes.
    call("set_locked_through", {{"date", "2026-01-31"}});
    const auto locked = [](std::string_view date) {
        return fmt::format("The books are locked through 2026-01-31, so an application dated {} can't be made or "
                           "removed. To change that period, move the lock date in Settings.",
                           date);
    };
    // Pointers to the members are used, not copies, because the helpers compare addresses.
    for (auto* side : {&receivables, &payables}) {
        SCOPED_TRACE(side->aging);
        const auto on_locked_day = open_on(*side, "2026-01-31");
        // The first charge is missing because the payment of the 20th settled it. The second is
        // open in full, and so is the credit.
        EXPECT_THAT(on_locked_day,
                    ElementsAre(fmt::format("{} {} 10000", side == &receivables ? "invoice" : "bill", side->second),
                                fmt::format("credit {} -1000", side->credit)));

        const auto applied_on_payment = payment_application(*side);
        // A removal is judged by the application's own date, here that of the payment it was made
        // with.
        EXPECT_EQ(refusal(side->remove, {{"id", applied_on_payment}}), locked("2026-01-20"));
        EXPECT_EQ(refusal(side->apply, applying(*side, "2026-01-25", side->second)), locked("2026-01-25"));
        // The lock date itself is locked too.
        EXPECT_EQ(refusal(side->apply, applying(*side, "2026-01-31", side->second)), locked("2026-01-31"));
        // A fault of the application itself is told first, as an entry's own faults are told before the lock date.
        EXPECT_EQ(
            refusal(side->apply, applying(*side, "2026-01-25", side->first)),
            fmt::format("That's more than the $0.00 still open on the {}.", side == &receivables ? "invoice" : "bill"));

        // The first day after the lock is open, though the charge and the credit are both dated
        // inside the locked month.
        call(side->apply, applying(*side, "2026-02-01", side->second));
        EXPECT_EQ(open_on(*side, "2026-01-31"), on_locked_day);
        // $100.00 - $10.00 leaves 9000 cents, and the credit is used up, so it drops off the list.
        // The day before still shows both in full.
        EXPECT_THAT(open_on(*side, "2026-02-01"),
                    ElementsAre(fmt::format("{} {} 9000", side == &receivables ? "invoice" : "bill", side->second)));
        // The second charge had no application until now, so the first one listed is the one just
        // made.
        const auto applied_later =
            *call(side == &receivables ? "get_invoice" : "get_bill", {{"id", side->second}})["applications"][0]["id"]
                 .integer();
        call(side->remove, {{"id", applied_later}});
        // With the application gone, February 1 looks like the locked day again.
        EXPECT_EQ(open_on(*side, "2026-02-01"), on_locked_day);
    }

    // A null date lifts the lock, and the removals refused above then go through.
    call("set_locked_through", {{"date", nullptr}});
    call("remove_ar_allocation", {{"id", payment_application(receivables)}});
    call("remove_ap_allocation", {{"id", payment_application(payables)}});
}

} // namespace
} // namespace quorin::test
