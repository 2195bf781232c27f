/*
 * Reworks a draft's stubs from their lines, the employee's present settings and the employee's
 * other pay. Each stub goes through gross, deductions and net in that order, as each step reads
 * what the one before wrote into the stub's amounts. `recalc_run` stores the results, while
 * `needing_attention` does the same work in memory just to learn which stubs fail. A fault that
 * belongs to one stub can be set aside under its id, so the rest of the run still gets its
 * figures.
 */
#include "payroll/recalculation.h"

#include "payroll/calc.h"
#include "payroll/vacation.h"

#include <algorithm>

namespace quorin::payroll::runs {
namespace {

// No amount stays no amount, which keeps a claim that was never entered apart from a claim of
// zero.
std::optional<Decimal> in_dollars(std::optional<Cents> amount) {
    return amount ? std::optional{Decimal::dollars(*amount)} : std::nullopt;
}

void work_out_gross(const PayRun& run, Stub& stub, const ProvincePeriod& province) {
    // The vacation line is derived, so the old one goes before the lines are added up. Left in, it
    // would count in gross beside the new one.
    std::erase_if(stub.lines, [](const StubLine& line) { return line.is(EarningsKind::vacation); });
    Cents earnings;
    Cents vacationable;
    Cents payout;
    for (const auto& line : stub.lines) {
        earnings += line.amount_cents;
        vacationable += line.vacationable == true ? line.amount_cents : Cents{};
        payout += line.is(EarningsKind::vacation_payout) ? line.amount_cents : Cents{};
    }

    stub.basis = basis_now(stub, province, run.pay_date);
    const auto rate_bp = *stub.basis.vacation_rate_bp;
    // The rate is in hundredths of a percent: 400 on $1,000.00 earns $40.00. Half a cent rounds
    // away from zero, so 600 on 75 cents, which is 4.5 cents, earns 5.
    const auto earned = vacationable.scaled(rate_bp, 100'00, Rounding::half_away_from_zero);
    const auto mode = from_text<VacationPayMode>(stub.basis.vacation_pay_mode);
    const auto paid_now = mode == VacationPayMode::each_pay ? earned : Cents{};
    if (paid_now.is_positive()) {
        stub.lines.push_back({.kind = "vacation",
                              .description = fmt::format("Vacation pay ({})", format_vacation_rate(rate_bp)),
                              .amount_cents = paid_now,
                              .vacationable = false});
    }

    auto& pay = stub.amounts;
    // Vacation pay that accrues stays out of gross until it is paid out. A payout is already in
    // the earnings, as one of the stub's own lines.
    pay.gross_cents = earnings + paid_now;
    pay.vacation_pay_cents = paid_now + payout;
    pay.vacation_accrued_cents = mode == VacationPayMode::accrue ? earned : Cents{};
    pay.vacation_payout_cents = payout;
}

void work_out_deductions(const PayRun& run, Stub& stub, const ProvincePeriod& province, const OtherPay& other) {
    const auto& employee = stub.employee;
    const auto& ytd = other.year_to_date;
    auto& pay = stub.amounts;
    const auto months = calc::cpp_months(employee.birth_date, run.pay_date);
    const bool cpp_applies = months.includes_pay_date && !employee.cpp_exempt;
    // What CPP and EI were due on is kept with the stub. It is the whole gross or nothing, never a
    // part of it.
    stub.basis.pensionable_cents = cpp_applies ? pay.gross_cents : Cents{};
    stub.basis.insurable_cents = employee.ei_exempt ? Cents{} : pay.gross_cents;
    // Pay on which no CPP was due, outside the age range or while exempt, doesn't bring CPP2 any nearer.
    const auto pensionable =
        cpp_applies
            ? other.pensionable_to_date + (other.opening ? openings::pensionable(*other.opening, employee) : Cents{})
            : Cents{};

    const calc::DeductionInput input{.gross = Decimal::dollars(pay.gross_cents),
                                     .ytd_gross = Decimal::dollars(pensionable),
                                     .ytd_cpp = Decimal::dollars(ytd.cpp_cents),
                                     .ytd_cpp2 = Decimal::dollars(ytd.cpp2_cents),
                                     .ytd_ei = Decimal::dollars(ytd.ei_cents),
                                     .province = province,
                                     .periods_per_year = pay_frequency_periods(run.pay_frequency),
                                     .cpp_months = months.count,
                                     .federal_claim = in_dollars(employee.federal_claim_cents),
                                     .provincial_claim = in_dollars(employee.provincial_claim_cents),
                                     .cpp_applies = cpp_applies,
                                     .ei_exempt = employee.ei_exempt};
    const auto deductions = calc::calculate_deductions(rates_for_date(run.pay_date), input);
    // Each amount becomes whole cents by itself, and net pay is worked out from these, so the stub
    // adds up to the cent.
    pay.cpp_cents = deductions.cpp.to_cents();
    pay.cpp2_cents = deductions.cpp2.to_cents();
    pay.ei_cents = deductions.ei.to_cents();
    pay.federal_tax_cents = deductions.federal_tax.to_cents();
    pay.provincial_tax_cents = deductions.provincial_tax.to_cents();
    pay.employer_cpp_cents = deductions.employer_cpp.to_cents();
    pay.employer_cpp2_cents = deductions.employer_cpp2.to_cents();
    pay.employer_ei_cents = deductions.employer_ei.to_cents();
}

void work_out_net(Stub& stub) {
    auto& pay = stub.amounts;
    const auto after_deductions = pay.gross_cents - pay.statutory_deductions();
    // Extra tax takes no more than is left: with 50 after deductions and 80 requested it is 50,
    // and with nothing left it is zero. The request itself isn't changed, so a later recalculation
    // starts from the full amount again.
    pay.extra_tax_cents = std::min(stub.extra_tax_requested_cents, std::max(after_deductions, Cents{}));
    // With 700 after deductions, 50 of extra tax, 100 given back and 200 held, this is 750 and the
    // net is 550.
    const auto before_holding = after_deductions - pay.extra_tax_cents + pay.held_returned_cents;
    require(pay.held_cents.is_zero() || pay.held_cents <= before_holding,
            "{}'s pay after deductions is {}, which isn't enough to hold back {}.", stub.employee.name(),
            before_holding, pay.held_cents);
    pay.net_cents = before_holding - pay.held_cents;
}

/// Only in memory, so that a stub that can't be paid as it stands keeps its figures.
void recalc_stub(const PayRun& run, Stub& stub, const OtherPay& other) {
    // A reference, so the checks below see the figures that the steps between them have just
    // written.
    const auto& pay = stub.amounts;
    const auto& province = province_period(stub.employee.province, run.pay_date);
    work_out_gross(run, stub, province);
    // Nothing is paid out before it is owed, but what a stub accrues is owed by the time it is paid: a final pay can
    // settle the last period's vacation pay too. What is owed can be below zero in books from before that was checked,
    // which stops a payout and nothing else.
    const auto to_pay_out = other.vacation_to_pay_out + pay.vacation_accrued_cents;
    // With 300 owed from other pay and 40 accrued on this stub, up to 340 can be paid out.
    require(pay.vacation_payout_cents.is_zero() || pay.vacation_payout_cents <= to_pay_out,
            "{} has only {} of accrued vacation pay to pay out.", stub.employee.name(), to_pay_out);

    work_out_deductions(run, stub, province, other);
    // The same holds for what a stub holds back and gives back on one cheque.
    const auto to_give_back = other.held_to_give_back + pay.held_cents;
    require(pay.held_returned_cents.is_zero() || pay.held_returned_cents <= to_give_back,
            "Only {} is held for {}, so that's the most that can be given back.", to_give_back, stub.employee.name());
    work_out_net(stub);
}

// Needs a net that is already worked out, and works it out again after holding. A usual 200
// against a net of 150 holds 150 and leaves zero. When the net is zero or less, nothing is
// changed.
void hold_usual_amount(Stub& stub) {
    const auto held = std::min(stub.employee.held_cents, stub.amounts.net_cents);
    if (held.is_positive()) {
        stub.amounts.held_cents = held;
        stub.held_note = stub.employee.held_note;
        work_out_net(stub);
    }
}

void store(db::Connection& books, const Stub& stub) {
    // Each column is set from a parameter of the same name, which is bound from the stub's fields.
    // The text is built once and then reused.
    static const auto update = "UPDATE pay_stubs SET held_note = :held_note, " + stub_amount_columns("{0} = :{0}") +
                               ", " + record_columns<StubBasis>("{0} = :{0}") + " WHERE id = :id";

    // Of the lines, only the vacation line comes from the calculation, so it alone is replaced.
    books.execute("DELETE FROM pay_stub_lines WHERE pay_stub_id = ?1 AND kind = 'vacation'", stub.id);
    // Looking at the last line is enough, because `work_out_gross` removes any earlier vacation
    // line and adds the new one at the end.
    if (!stub.lines.empty() && stub.lines.back().is(EarningsKind::vacation)) {
        insert_stub_lines(books, stub.id, {stub.lines.back()});
    }
    books.execute(update, db::fields(stub));
}

/// The sentence of a stub's own fault, or nothing when the fault is the books'.
std::optional<std::string> fault_of_stub(const AppError& error) {
    return error.kind() == AppError::Kind::Message ? std::optional{error.text()} : std::nullopt;
}

} // namespace

// Province, vacation mode and vacation rate follow the employee's record as it is now, while the
// pay type and pay rate stay as the stub has them. The pensionable and insurable parts aren't set
// here: `work_out_deductions` fills them in.
StubBasis basis_now(const Stub& stub, const ProvincePeriod& province, Date pay_date) {
    const auto& employee = stub.employee;
    return {.province = employee.province,
            .pay_type = stub.basis.pay_type,
            .pay_rate_cents = stub.basis.pay_rate_cents,
            .vacation_pay_mode = employee.vacation_pay_mode,
            .vacation_rate_bp = vacation_rate_bp(employee, province, pay_date)};
}

PayRunDetail recalc_run(db::Connection& books, const PayRun& run, const Answerable& answerable,
                        const std::unordered_set<RowId>& take_usual_hold) {
    // Read once for the whole run and handed on to `describe_run` at the end. Looking up an
    // employee with no other pay adds an empty entry.
    auto other = other_pay(books, run);
    Attention attention;
    for (auto& stub : load_stubs(books, run.id)) {
        try {
            recalc_stub(run, stub, other[*stub.employee.id]);
        } catch (const AppError& error) {
            const auto fault = fault_of_stub(error);
            // A fault is thrown if it isn't a stub's own, or if the caller has to answer for this
            // stub. Otherwise it is noted, and the stub is skipped without being stored, so the
            // figures in the books stay as they were.
            if (!fault || answerable(stub.id)) {
                throw;
            }
            attention.emplace(stub.id, *fault);
            continue;
        }
        // Holding comes after the recalculation, since it is limited by the net pay, and before
        // storing, so that both go into one update.
        if (take_usual_hold.contains(stub.id)) {
            hold_usual_amount(stub);
        }
        store(books, stub);
    }
    return describe_run(books, run, std::move(other), std::move(attention));
}

Attention needing_attention(db::Connection& books, const PayRun& run, OtherPayByEmployee& other) {
    Attention attention;
    // Only a draft is tested, because the figures of a posted run are no longer recalculated.
    if (run.status != ledger::DocumentStatus::draft) {
        return attention;
    }
    for (auto& stub : load_stubs(books, run.id)) {
        try {
            // The stubs loaded here are dropped after the test and nothing is written, so this can
            // be called just to show a run.
            recalc_stub(run, stub, other[*stub.employee.id]);
        } catch (const AppError& error) {
            if (const auto fault = fault_of_stub(error)) {
                attention.emplace(stub.id, *fault);
            }
        }
    }
    return attention;
}

} // namespace quorin::payroll::runs
