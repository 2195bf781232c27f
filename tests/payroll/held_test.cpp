/*
 * These tests follow pay that is held back from an employee and given back later, either on a pay
 * stub or as a separate payment. Both kinds of give-back draw on one balance per employee, which
 * must not fall below zero at any point when holds and give-backs are taken by date and, within a
 * day, in the order they were posted. Drafts reserve nothing, so a return that fitted when it was
 * entered is checked again at posting. Account 2240 carries the posted balance as a credit, which
 * is why the expected amounts are negative.
 */
#include "payroll/held_payments.h"
#include "payroll/payroll_test.h"

namespace quorin::test {
namespace {

using payroll::held::HeldAccount;

// Ann is saved in the constructor, so ann.id is set before a test builds its arguments. As the
// first employee she gets id 1, which the expected JSON relies on.
class HeldPay : public PayrollTest {
protected:
    HeldPay() { save(ann); }

    // The memo is padded on purpose: the history must show it as "cash".
    Arguments giving_back(std::string date, Cents amount) {
        return {{"employeeId", ann.id}, {"paidDate", date}, {"amountCents", amount}, {"memo", " cash "}};
    }
    // Takes the first account, so it suits tests where Ann is the only employee with held pay. An
    // account whose balance has reached zero is still listed, so at(0) holds after a full
    // give-back too.
    HeldAccount give_back(std::string date, Cents amount) {
        return call<std::vector<HeldAccount>>("give_back_held_pay", giving_back(std::move(date), amount)).at(0);
    }
};

TEST_F(HeldPay, IsGivenBackOldestFirst) {
    post_run(set_held(draft("2026-01-09"), 100'00_cents));
    // The net of $856.77, less $100.00 held, plus $30.00 given back on the same stub.
    EXPECT_EQ(post_run(set_held(draft("2026-02-06"), 100'00_cents, 30'00_cents)).totals.net_cents, 786'77_cents);
    // Left as a draft: its $500.00 must appear neither in the account nor in 2240.
    set_held(draft("2026-03-06"), 500'00_cents);
    // The stub's $30.00 and this $120.00 make $150.00 given back. It uses up the $100.00 held in
    // January first and then $50.00 of February's, so one hold with $50.00 remaining is
    // outstanding. The history runs from newest to oldest.
    EXPECT_EQ(call("give_back_held_pay", giving_back("2026-02-06", 120'00_cents)), R"([{
        "employeeId": 1, "employeeName": "Ann Lee", "balanceCents": 5000,
        "outstanding": [{"payDate": "2026-02-06", "note": "Car", "until": null, "heldCents": 10000, "remainingCents": 5000}],
        "history": [
            {"date": "2026-02-06", "kind": "paid", "amountCents": 12000, "note": "cash", "until": null,
             "payRunId": null, "paymentId": 1, "voided": false},
            {"date": "2026-02-06", "kind": "returned", "amountCents": 3000, "note": "", "until": null,
             "payRunId": 2, "paymentId": null, "voided": false},
            {"date": "2026-02-06", "kind": "held", "amountCents": 10000, "note": "Car", "until": null,
             "payRunId": 2, "paymentId": null, "voided": false},
            {"date": "2026-01-09", "kind": "held", "amountCents": 10000, "note": "Car", "until": null,
             "payRunId": 1, "paymentId": null, "voided": false}]}])"_json);
    EXPECT_EQ(balance("2240"), -50'00_cents);
}

TEST_F(HeldPay, IsGivenBackOnlyOnceItIsHeld) {
    const auto holding = post_run(set_held(draft("2026-01-09"), 100'00_cents));
    // The balance counts as of the payment's date: two days before the hold there is nothing to
    // give back, though $100.00 is held by the time of posting.
    EXPECT_EQ(refusal("give_back_held_pay", giving_back("2026-01-07", 60'00_cents)), "Only $0.00 is held for Ann Lee.");
    EXPECT_EQ(refusal("set_pay_stub_held", with_held(draft("2026-01-02"), {}, 60'00_cents)),
              "Only $0.00 is held for Ann Lee, so that's the most that can be given back.");
    // The same day is late enough, because the hold was posted first.
    EXPECT_EQ(give_back("2026-01-09", 60'00_cents).outstanding.at(0).remaining_cents, 40'00_cents);

    // Held on its own date, but 60.00 of it already given back since.
    const auto returning = draft("2026-01-09");
    EXPECT_EQ(refusal("set_pay_stub_held", with_held(returning, {}, 40'01_cents)),
              "Only $40.00 is held for Ann Lee, so that's the most that can be given back.");
    EXPECT_EQ(refusal("give_back_held_pay", giving_back("2026-01-20", 40'01_cents)),
              "Only $40.00 is held for Ann Lee.");
    post_run(set_held(returning, {}, 40'00_cents));
    EXPECT_EQ(balance("2240"), 0_cents);

    // Voiding the hold would leave the later give-backs spending what was never held.
    EXPECT_THAT(refusal("void_pay_run", id_of(holding)), StartsWith("The pay run paid 2026-01-09 was posted after"));
}

TEST_F(HeldPay, IsCountedWithinADayInTheOrderItWasPosted) {
    // Held $100.00 on the 9th, all of it given back on the 16th, then $100.00 held again. One cent
    // given back on the 12th would fit both that day's balance and the final one, but it would
    // leave the give-back of the 16th a cent short.
    post_run(set_held(draft("2026-01-09"), 100'00_cents));
    give_back("2026-01-16", 100'00_cents);
    // Held on the same day, but posted after the give-back: nothing was held between the two.
    post_run(set_held(draft("2026-01-16"), 100'00_cents));
    EXPECT_EQ(refusal("give_back_held_pay", giving_back("2026-01-12", 1_cents)), "Only $0.00 is held for Ann Lee.");
}

TEST_F(HeldPay, CountsAStubsOwnHoldTowardItsOwnGiveBack) {
    post_run(set_held(draft("2026-01-09"), 50'00_cents));
    post_run(set_held(draft("2026-02-06"), 100'00_cents, 60'00_cents));
    // Back-dated: nothing is held before its own pay but what it holds, and the later pay takes back only what it held.
    const auto back_dated = set_held(draft("2026-01-23"), 100'00_cents, 150'00_cents);
    EXPECT_EQ(back_dated.stubs[0].held_balance_cents, 0_cents);
    EXPECT_EQ(refusal("set_pay_stub_held", with_held(back_dated, 100'00_cents, 150'01_cents)),
              "Only $150.00 is held for Ann Lee, so that's the most that can be given back.");
    post_run(back_dated);
    EXPECT_EQ(balance("2240"), -40'00_cents);
}

TEST_F(HeldPay, CantBeVoidedOutFromUnderALaterGiveBack) {
    post_run(set_held(draft("2026-01-30"), 100'00_cents));
    // Posted after the run of the 30th although it is paid earlier, so no later posting stands in
    // the way of voiding it, and the refusal comes from the give-back alone.
    const auto earlier = post_run(set_held(draft("2026-01-16"), 100'00_cents));
    give_back("2026-01-20", 100'00_cents);
    // The hold of the 30th would cover it in the end, but not on the 20th.
    EXPECT_EQ(refusal("void_pay_run", id_of(earlier)),
              "Pay held for Ann Lee on this run has since been given back. Void that give-back first.");
}

TEST_F(HeldPay, NeverGoesBeyondThePayOrTheBalance) {
    const auto holding = post_run(set_held(draft("2026-01-09"), 100'00_cents));
    const auto run = draft("2026-01-23");
    // The amounts sit one cent past their limits: $856.78 against a net of $856.77, and $100.01
    // against $100.00 held. Payment 1 doesn't exist yet in the last case; the give-back after the
    // loop creates it.
    const std::tuple<std::string, Arguments, std::string> cases[] = {
        {"set_pay_stub_held", with_held(run, -1_cents), "Amounts held or given back can't be negative."},
        {"set_pay_stub_held", with_held(run, {}, {}, "2026-02-30"), "Enter a valid date to give it back by."},
        {"set_pay_stub_held", with_held(run, 856'78_cents),
         "Ann Lee's pay after deductions is $856.77, which isn't enough to hold back $856.78."},
        {"set_pay_stub_held", with_held(run, {}, 100'01_cents),
         "Only $100.00 is held for Ann Lee, so that's the most that can be given back."},
        {"give_back_held_pay", giving_back("2026-01-20", {}), "Enter the amount to give back."},
        {"give_back_held_pay", giving_back("", 1_cents), "Enter the date you gave it back."},
        {"give_back_held_pay", giving_back("2026-01-20", 100'01_cents), "Only $100.00 is held for Ann Lee."},
        {"void_held_pay_payment", {{"id", 1}}, "Payment not found."},
    };
    for (const auto& [command, arguments, sentence] : cases) {
        EXPECT_EQ(refusal(command, arguments), sentence);
    }

    // The draft's return is accepted while $100.00 is held, but the separate payment then takes
    // that money first. Posting has to check again, or the same $100.00 would be given back twice.
    set_held(run, {}, 100'00_cents);
    give_back("2026-01-20", 100'00_cents);
    EXPECT_THAT(refusal("post_pay_run", id_of(run)), StartsWith("Only $0.00 is held for Ann Lee"));
    EXPECT_THAT(refusal("void_pay_run", id_of(holding)), StartsWith("Pay held for Ann Lee on this run has since"));
    // Voiding the payment restores the $100.00, which in turn allows the hold to be voided. Each
    // step must come in this order.
    call("void_held_pay_payment", {{"id", 1}});
    EXPECT_EQ(refusal("void_held_pay_payment", {{"id", 1}}), "This payment has already been voided.");
    call("void_pay_run", id_of(holding));
    EXPECT_THAT(balances(), IsEmpty());
}

TEST_F(HeldPay, OnAStubThatNoLongerWorksOutBlocksOnlyThatStub) {
    auto bo = like_ann("Bo", "Young");
    save(bo);
    // The fixture's set_held changes a run's first stub only; with two employees the stub has to
    // be chosen by index. Index 0 is Ann and 1 is Bo.
    const auto on_stub = [](const PayRunDetail& run, std::size_t index, Cents held, Cents returned) {
        return Arguments{{"runId", run.run.run.id}, {"stubId", run.stubs.at(index).id},
                         {"heldCents", held},       {"note", ""},
                         {"until", nullptr},        {"returnedCents", returned}};
    };
    const auto holding = draft("2026-01-09");
    call("set_pay_stub_held", on_stub(holding, 0, 100'00_cents, {}));
    post_run(call<PayRunDetail>("set_pay_stub_held", on_stub(holding, 1, 100'00_cents, {})));
    const auto run = draft("2026-01-23");
    call("set_pay_stub_held", on_stub(run, 0, {}, 100'00_cents));
    call("set_pay_stub_held", on_stub(run, 1, {}, 100'00_cents));
    // Pays out both balances behind the draft's back, so neither of its stubs works out any
    // longer.
    for (const auto& employee : {ann, bo}) {
        call("give_back_held_pay",
             {{"employeeId", employee.id}, {"paidDate", "2026-01-20"}, {"amountCents", 100'00}, {"memo", ""}});
    }

    // Fetches the run again on each call, since the state of the stubs changes between the checks.
    const auto needing_attention = [&] {
        std::vector<std::string> attention;
        for (const auto& stub : call<PayRunDetail>("get_pay_run", id_of(run)).stubs) {
            attention.push_back(stub.attention);
        }
        return attention;
    };
    EXPECT_THAT(needing_attention(),
                ElementsAre("Only $0.00 is held for Ann Lee, so that's the most that can be given back.",
                            "Only $0.00 is held for Bo Young, so that's the most that can be given back."));
    EXPECT_THAT(refusal("post_pay_run", id_of(run)), StartsWith("Only $0.00 is held for Ann Lee"));
    // Even a change that has nothing to do with held pay is refused, because it recalculates Bo's
    // stub with the return still on it. The run is the second one created, hence the id 2.
    EXPECT_THAT(refusal("set_pay_stub_extra_tax", {{"runId", 2}, {"stubId", run.stubs[1].id}, {"extraTaxCents", 0}}),
                StartsWith("Only $0.00 is held for Bo Young"));

    // Ann's stub can be mended while Bo's is still broken. Bo's keeps its last figures, $856.77
    // plus the $100.00 return, until it is mended itself.
    const auto mended = call<PayRunDetail>("set_pay_stub_held", on_stub(run, 0, {}, {}));
    EXPECT_EQ(mended.stubs[0].current.net_cents, 856'77_cents);
    EXPECT_EQ(mended.stubs[1].current.net_cents, 956'77_cents);
    EXPECT_THAT(needing_attention(), ElementsAre("", StartsWith("Only $0.00 is held for Bo Young")));
    call("set_pay_stub_held", on_stub(run, 1, {}, {}));
    EXPECT_THAT(needing_attention(), ElementsAre("", ""));
    // Two nets of $856.77, with neither holds nor returns left.
    EXPECT_EQ(post_run(run).totals.net_cents, 1713'54_cents);
}

TEST_F(HeldPay, AStandingAmountTakesWhatThePayCanBearWhileTheModuleIsOn) {
    ann.held_cents = 900'00_cents;
    save(ann);
    // The standing $900.00 is more than the net pay, so it is cut down to $856.77 and leaves a net
    // of zero. An amount entered on a stub by hand is refused in that case instead.
    const auto totals = draft("2026-01-09").totals;
    EXPECT_EQ(std::pair(totals.held_cents, totals.net_cents), std::pair(856'77_cents, 0_cents));

    // The list replaces the modules that are on, so naming payroll alone turns held pay off. The
    // standing amount stays on the employee but takes nothing from new drafts.
    call("set_modules", {{"modules", std::vector<std::string>{"payroll"}}});
    EXPECT_EQ(draft("2026-01-23").totals.held_cents, 0_cents);
    EXPECT_THAT(failure("held_pay_accounts"), HasSubstr("is turned off"));
}

} // namespace
} // namespace quorin::test
