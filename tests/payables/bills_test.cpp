/*
 * Follows bills and credit notes from draft to posted to voided, through the commands and the
 * journal entries they make. Most tests save a BillInput, then read back the bill, the text of its
 * entry or the balances. Saving without an id makes a new document, while saving with one changes
 * that document, so tests set the id when they mean to correct a bill. Payments, a bank
 * reconciliation, the lock date and the modules that are on each limit what a save may do.
 */
#include "formats/base64.h"
#include "payables/attachments.h"
#include "payables_test.h"

namespace quorin::test {
namespace {

using namespace payables::bills;
using ledger::DocumentStatus;

// Any positive amount added to this would overflow.
constexpr Cents most{std::numeric_limits<std::int64_t>::max()};

class Bills : public PayablesTest {
protected:
    std::string refused(const BillInput& input, bool post = true) {
        return refusal("save_bill", {{"bill", input}, {"post", post}});
    }
};

TEST_F(Bills, PostTheirLinesThenTaxThenWhatIsOwed) {
    auto input = bill({});
    input.bill_number = " 4471 ";
    const auto hst = tax_code("HST-15");
    // A quantity with a unit price replaces the typed amount: 1.50 x 19.99 is 29.985, so 29.99 and
    // not 1 cent. The tax is 4.50 + 14.99 - 1.50 = 17.99, where the second line keeps its typed
    // 14.99 although 15% would be 15.00. The free line posts nothing, a price without a quantity
    // counts once, and an empty description becomes the vendor's name.
    input.lines = {
        {account("5000"), " Boots ", 150, 19'99_cents, 1_cents, hst},
        {account("5010"), "", 300, {}, 100'00_cents, hst, 14'99_cents},
        {account("5050"), "Discount", {}, {}, -10'00_cents, hst},
        {account("6100"), "Free", {}, {}, {}, tax_code("EXEMPT")},
        {account("6200"), "An hour", {}, 85'00_cents},
    };
    const auto posted = get_bill(save(input));
    EXPECT_THAT(entry_text(*posted.bill.journal_entry_id),
                ElementsAre("bill: Bill 4471 from Northern Supply", "5000 2999 0 Boots", "5010 10000 0 Northern Supply",
                            "5050 0 1000 Discount", "6200 8500 0 An hour", "2110 1799 0 GST/HST paid",
                            "2000 0 22298 Northern Supply"));
    EXPECT_EQ(posted.bill.subtotal_cents, 204'99_cents);
    EXPECT_EQ(posted.bill.balance_cents, 222'98_cents);
    EXPECT_EQ(posted.lines[0].quantity, 150);
    // The 300 was entered without a unit price or an item, so it isn't kept.
    EXPECT_EQ(posted.lines[1].quantity, std::nullopt);

    // The input has no id, so this saves a second document. The number 4471 is allowed again on a
    // credit note, and the same lines with their sides swapped bring the balances back to zero.
    input.is_credit = true;
    EXPECT_EQ(entry_text(*get_bill(save(input)).bill.journal_entry_id)[0],
              "vendor_credit: Credit note 4471 from Northern Supply");
    EXPECT_THAT(balances(), IsEmpty());
}

TEST_F(Bills, RefuseBadInputInTheirOwnWords) {
    auto first = bill(1_cents, "2026-01-05");
    first.bill_number = "inv-1";
    // Gets id 1, which the case that switches a bill to a credit note relies on. Though only a
    // draft, it already takes its number, and " INV-1" matches it despite the space and the
    // capitals.
    save(first, false);
    call("set_account_active", {{"accountId", account("6900")}, {"active", false}});
    call("set_locked_through", {{"date", "2025-12-31"}});
    const auto gst = tax_code("GST");

    // Each case starts from a valid bill and spoils it. Where two things are wrong, the expected
    // sentence shows the order: the amount beyond the bound is on a line without an account, yet
    // the bound is reported.
    for (const auto& [spoil, sentence] : Faults<BillInput>{
             {[](auto& b) { b.id = 99; }, "Bill not found."},
             {[](auto& b) { b.id = 1, b.is_credit = true; },
              "A bill can't be switched between a bill and a credit note."},
             {[](auto& b) { b.vendor_id = 99; }, "Vendor not found."},
             {[](auto& b) { b.bill_date = "2026-02-30", b.is_credit = true; }, "Enter the credit note date."},
             {[](auto& b) { b.due_date = "2026-04-31"; }, "Enter the due date."},
             {[](auto& b) { b.due_date = "2026-02-28"; }, "The due date can't be before the bill date."},
             {[](auto& b) { b.bill_date = "2025-12-31"; }, "The books are locked through 2025-12-31"},
             {[](auto& b) { b.bill_number = " INV-1"; },
              "Bill INV-1 from Northern Supply has already been entered (dated 2026-01-05)."},
             {[](auto& b) { b.lines.clear(); }, "Add at least one line."},
             {[](auto& b) { b.lines[0].amount_cents = {}; }, "The total must be more than zero."},
             {[](auto& b) { b.lines.emplace_back(); }, "Line 2: choose an account."},
             {[&](auto& b) { b.lines[0].account_id = account("6900"); },
              "Line 1: 6900 Miscellaneous Expense is inactive. Make it active again in the Chart of Accounts to post "
              "to it."},
             {[&](auto& b) { b.is_credit = true, b.lines[0].account_id = account("6900"); },
              "Line 1: 6900 Miscellaneous Expense is inactive. Make it active again"},
             {[&](auto& b) { b.lines[0].account_id = account("2000"); }, "Line 1: Choose what the bill is for"},
             {[](auto& b) { b.lines[0].quantity = -1; }, "Line 1: the quantity can't be negative."},
             {[](auto& b) { b.lines[0].quantity = largest_count, b.lines[0].unit_price_cents = Cents{largest_count}; },
              "Line 1: Amounts are too large."},
             {[](auto& b) { b.lines.push_back({.amount_cents = most}); }, beyond_bound("amount")},
             {[](auto& b) { b.lines[0].tax_code_id = 99; }, "Line 1: Choose a tax code."},
             {[](auto& b) { b.lines[0].tax_cents = 5_cents; }, "Line 1: choose a tax code for the tax."},
             {[&](auto& b) { b.lines[0].tax_code_id = tax_code("EXEMPT"), b.lines[0].tax_cents = 5_cents; },
              "Line 1: that tax code doesn't charge tax."},
             {[&](auto& b) { b.lines[0].tax_code_id = gst, b.lines[0].tax_cents = -5_cents; },
              "Line 1: the tax and the amount must both be positive or both negative."},
             {[](auto& b) { b.lines[0].item_id = 1; }, "Line 1: choose an item."},
         }) {
        auto input = bill(100'00_cents);
        spoil(input);
        // Only the start is compared, because several of the sentences go on after what is listed.
        EXPECT_THAT(refused(input), StartsWith(sentence));
    }

    // Leaves only purchases on, so inventory and GST/HST are both off. Once the line has an item
    // and a tax code, the tax is refused first.
    call("set_modules", {{"modules", std::vector{"purchases"}}});
    auto input = bill(100'00_cents);
    input.lines[0].item_id = 1;
    EXPECT_THAT(refused(input), StartsWith("Line 1: Inventory is turned off"));
    input.lines[0].tax_code_id = gst;
    EXPECT_THAT(refused(input), StartsWith("Line 1: GST/HST is turned off"));
}

TEST_F(Bills, StayOutOfTheBooksAsDrafts) {
    auto input = bill(50'00_cents);
    // A draft may lack an account, which a posted line must have.
    input.lines[0].account_id.reset();
    input.id = save(input, false);
    EXPECT_EQ(get_bill(*input.id).bill.balance_cents, Cents{});
    EXPECT_THAT(balances(), IsEmpty());
    EXPECT_EQ(refusal("void_bill", {{"id", input.id}}), "Only a posted bill or credit note can be voided.");

    // The replacement lines have an account, so the same bill can now be posted. It keeps its id,
    // and 2000 shows the new 60.00.
    input.lines = bill(60'00_cents).lines;
    EXPECT_EQ(save(input), input.id);
    EXPECT_EQ(balance("2000"), -60'00_cents);
    EXPECT_EQ(refusal("delete_bill", {{"id", input.id}}), "Only a draft can be deleted. Void a posted bill instead.");

    call("delete_bill", {{"id", save(bill(1_cents), false)}});
    EXPECT_THAT(call<std::vector<BillSummary>>("list_bills"), SizeIs(1));
}

TEST_F(Bills, AreListedLatestFirst) {
    for (const auto* date : {"2026-03-02", "2026-03-01", "2026-03-02"}) {
        save(bill(1_cents, date));
    }
    const auto with_id = [](RowId id) { return testing::Field(&BillSummary::id, id); };
    // The ids follow the order of saving, so 1 and 3 share the later date. The higher id comes
    // first within a date, and 2 is last.
    EXPECT_THAT(call<std::vector<BillSummary>>("list_bills"), ElementsAre(with_id(3), with_id(1), with_id(2)));
    EXPECT_EQ(call("list_bills", {{"vendorId", add_vendor("Other")}}), "[]"_json);
}

TEST_F(Bills, AreCorrectedInPlaceWhileNothingHoldsThem) {
    auto input = bill(500'00_cents);
    input.id = save(input);
    const auto entry_id = get_bill(*input.id).bill.journal_entry_id;
    pay(payment({{input.id, {}, 300'00_cents}}));

    EXPECT_EQ(refused(input, false), "A posted bill can't go back to being a draft.");
    // Works on a copy, so that the later checks still save the bill with its first vendor.
    auto moved = input;
    moved.vendor_id = add_vendor("Southern Supply");
    EXPECT_EQ(refused(moved), "A payment is applied to this bill, so it has to stay with the same vendor.");
    input.lines[0].amount_cents = 250'00_cents;
    EXPECT_EQ(refused(input), "$300.00 has already been paid or applied to this bill, more than the new total of "
                              "$250.00. Remove the payment from it first.");

    // Equal to what has been paid, which is the lowest total still allowed. It leaves nothing
    // owed, so 2000 is missing from the balances.
    input.lines[0].amount_cents = 300'00_cents;
    save(input);
    EXPECT_EQ(get_bill(*input.id).bill.journal_entry_id, entry_id);
    EXPECT_EQ(balances(), (Balances{{"1010", -300'00_cents}, {"6100", 300'00_cents}}));

    // Writes the reconciliation directly to the tables and ticks every journal line, the bill's
    // among them.
    sql().execute_script(
        "INSERT INTO reconciliations (account_id, statement_date, statement_balance_cents, opening_balance_cents) "
        "VALUES (1, '2026-03-31', 0, 0); UPDATE journal_lines SET reconciliation_id = 1");
    EXPECT_THAT(refused(input), StartsWith("This bill is ticked in a bank reconciliation"));
    call("set_locked_through", {{"date", "2026-03-01"}});
    // The new date is open, but the bill as posted is dated 2026-03-01, the last locked day. The
    // due date moves too, since it can't be before the bill date. The bill is still ticked, so
    // this also shows that the lock is reported first.
    input.bill_date = input.due_date = "2026-03-05";
    EXPECT_THAT(refused(input), StartsWith("The books are locked through 2026-03-01"));
}

TEST_F(Bills, AreVoidedOnceNothingIsApplied) {
    auto input = bill(113'00_cents);
    input.bill_number = "7";
    const auto id = save(input);
    const auto paid = pay(payment({{id, {}, 50'00_cents}}));
    EXPECT_EQ(get_bill(id).bill.balance_cents, 63'00_cents);
    EXPECT_THAT(refusal("void_bill", {{"id", id}}), StartsWith("Payments or credits have been applied to this."));

    // The payment has to go first, as the void was refused while 50.00 was applied.
    call("void_bill_payment", {{"id", paid}});
    const auto voided = call<BillDetail>("void_bill", {{"id", id}});
    EXPECT_EQ(voided.bill.status, DocumentStatus::voided);
    EXPECT_EQ(voided.bill.balance_cents, Cents{});
    EXPECT_THAT(balances(), IsEmpty());

    // The input still has no id, so this makes another bill with the number 7 of the voided one.
    EXPECT_NE(save(input), id) << "the number is free again";
    input.id = id;
    EXPECT_EQ(refused(input), "This bill has been voided, so it can't be changed.");
}

TEST_F(Bills, OpenTheBooksAllTogetherOrNotAtAll) {
    std::vector<OpeningBalance> rows{{vendor, "88", "2025-12-01", "2025-12-31", 500'00_cents},
                                     {vendor, {}, "2025-12-31", "2025-12-31", {}}};
    // Reads rows at each call, so the corrections made between calls are sent.
    const auto arguments = [&] { return Arguments{{"accountId", account("3900")}, {"entries", rows}}; };
    EXPECT_EQ(refusal("create_opening_payables", arguments()), "Row 2: enter the amount owed.");

    rows[1].amount_cents = -120'00_cents;
    // Row 1 would be refused as already entered if the failed call had kept it. The negative row
    // becomes a credit, so 2000 owes 500.00 - 120.00 = 380.00.
    const auto ids = call<std::vector<RowId>>("create_opening_payables", arguments());
    EXPECT_EQ(balances(), (Balances{{"2000", -380'00_cents}, {"3900", 380'00_cents}}));
    EXPECT_EQ(entry_text(*get_bill(ids[0]).bill.journal_entry_id)[0], "bill: Opening balance 88 from Northern Supply");
    EXPECT_THAT(refusal("create_opening_payables", arguments()), StartsWith("Row 1: Bill 88 from Northern Supply has"));

    // An ordinary save with the id of the opening credit. The entry's memo still calls it an
    // opening credit.
    auto changed = credit_note(100'00_cents);
    changed.id = ids[1];
    EXPECT_EQ(entry_text(*get_bill(save(changed)).bill.journal_entry_id)[0],
              "vendor_credit: Opening credit from Northern Supply");
}

TEST_F(Bills, KeepOneAttachment) {
    const auto id = save(bill(1_cents), false);
    const auto attach = [&](const Attachment& file) { return error_of([&] { set_attachment(sql(), id, file); }); };
    const auto stored = [&] { return call("get_bill_attachment", {{"billId", id}}); };
    constexpr std::size_t limit = 20UL * 1024 * 1024;

    EXPECT_EQ(attach({"a", "image/svg+xml", "AP8="}), "Choose a PDF, or a JPEG, PNG, WebP or GIF image.");
    EXPECT_EQ(attach({"a", "image/png", "AP8"}), "That file couldn't be read.");
    EXPECT_EQ(attach({"a", "image/png", ""}), "That file is empty.");
    EXPECT_THAT(attach({"a", "image/png", base64::encode(std::string(limit + 1, 'x'))}),
                HasSubstr("larger than 20 MB"));
    // Exactly 20 MB is accepted, and one byte more is refused above. This only decodes the file
    // and stores nothing.
    EXPECT_THAT(decode_attachment({"a", "image/png", base64::encode(std::string(limit, 'x'))}).size(), limit);

    attach({"first.png", "image/png", "Zg=="});
    // Takes the place of the first file, and its blank name is stored as "invoice".
    attach({"  ", "application/pdf", "AP8="});
    EXPECT_EQ(stored(), R"({"fileName":"invoice","mediaType":"application/pdf","dataBase64":"AP8="})"_json);
    // The attachment goes with its draft.
    call("delete_bill", {{"id", id}});
    EXPECT_TRUE(stored().is_null());
}

} // namespace
} // namespace quorin::test
