#include "payroll/recalculation.h"

#include "payroll/calc.h"
#include "payroll/held_balances.h"
#include "payroll/stubs.h"
#include "payroll/vacation.h"
#include "payroll/year_to_date.h"

#include <algorithm>

namespace quorin::payroll::runs {
namespace {

std::optional<Decimal> in_dollars(std::optional<Cents> amount) {
    return amount ? std::optional{Decimal::dollars(*amount)} : std::nullopt;
}

/// Reads what earlier pay left behind once for the whole run, and the balances only if a stub draws on them.
class Recalculation {
public:
    Recalculation(db::Connection& books, const PayRun& run)
        : books_(books), run_(run), year_to_date_(year_to_date(books, run.pay_date.year())) {}

    void recalc_stub(Stub& stub) {
        const auto& province = province_period(stub.employee.province, run_.pay_date);
        work_out_gross(stub, province);
        check_vacation_payout(stub);
        work_out_deductions(stub, province);
        check_held_returned(stub);
        work_out_net(stub);

        static const auto update = "UPDATE pay_stubs SET " + stub_amount_columns("{0} = :{0}") + " WHERE id = :id";
        books_.execute(update, db::fields(stub));
    }

private:
    void work_out_gross(Stub& stub, const ProvincePeriod& province) {
        Cents earnings;
        Cents vacationable;
        Cents payout;
        for (const auto& line : stub.lines) {
            earnings += line.amount_cents;
            vacationable += line.vacationable == true ? line.amount_cents : Cents{};
            payout += line.is(EarningsKind::vacation_payout) ? line.amount_cents : Cents{};
        }

        const auto rate_bp = vacation_rate_bp(stub.employee, province, run_.pay_date);
        const auto earned = vacationable.scaled(rate_bp, 100'00, Rounding::half_away_from_zero);
        const auto mode = from_text<VacationPayMode>(stub.employee.vacation_pay_mode);
        const auto paid_now = mode == VacationPayMode::each_pay ? earned : Cents{};
        if (paid_now.is_positive()) {
            insert_stub_lines(books_, stub.id,
                              {{.kind = "vacation",
                                .description = fmt::format("Vacation pay ({})", format_vacation_rate(rate_bp)),
                                .amount_cents = paid_now}});
        }

        auto& pay = stub.amounts;
        pay.gross_cents = earnings + paid_now;
        pay.vacation_pay_cents = paid_now + payout;
        pay.vacation_accrued_cents = mode == VacationPayMode::accrue ? earned : Cents{};
        pay.vacation_payout_cents = payout;
    }

    void work_out_deductions(Stub& stub, const ProvincePeriod& province) {
        const auto& employee = stub.employee;
        const auto& ytd = year_to_date_[*employee.id];
        auto& pay = stub.amounts;
        const auto months = calc::cpp_months(employee.birth_date, run_.pay_date);
        const bool cpp_applies = months.includes_pay_date && !employee.cpp_exempt;
        // Pay from before the month that CPP starts in doesn't bring CPP2 any nearer.
        const auto pensionable =
            cpp_applies ? pensionable_earnings(books_, employee, run_.pay_date.year(), ytd.gross_cents) : Cents{};

        const calc::DeductionInput input{.gross = Decimal::dollars(pay.gross_cents),
                                         .ytd_gross = Decimal::dollars(pensionable),
                                         .ytd_cpp = Decimal::dollars(ytd.cpp_cents),
                                         .ytd_cpp2 = Decimal::dollars(ytd.cpp2_cents),
                                         .ytd_ei = Decimal::dollars(ytd.ei_cents),
                                         .province = province,
                                         .periods_per_year = pay_frequency_periods(run_.pay_frequency),
                                         .cpp_months = months.count,
                                         .federal_claim = in_dollars(employee.federal_claim_cents),
                                         .provincial_claim = in_dollars(employee.provincial_claim_cents),
                                         .cpp_applies = cpp_applies,
                                         .ei_exempt = employee.ei_exempt};
        const auto deductions = calc::calculate_deductions(rates_for_date(run_.pay_date), input);
        pay.cpp_cents = deductions.cpp.to_cents();
        pay.cpp2_cents = deductions.cpp2.to_cents();
        pay.ei_cents = deductions.ei.to_cents();
        pay.federal_tax_cents = deductions.federal_tax.to_cents();
        pay.provincial_tax_cents = deductions.provincial_tax.to_cents();
        pay.employer_cpp_cents = deductions.employer_cpp.to_cents();
        pay.employer_cpp2_cents = deductions.employer_cpp2.to_cents();
        pay.employer_ei_cents = deductions.employer_ei.to_cents();

        // A year to date too large to add up would leave a draft that can't be opened.
        static_cast<void>(ytd.gross_cents + pay.gross_cents);
    }

    static void work_out_net(Stub& stub) {
        auto& pay = stub.amounts;
        const auto after_deductions = pay.gross_cents - pay.statutory_deductions();
        pay.extra_tax_cents = std::min(stub.extra_tax_requested_cents, std::max(after_deductions, Cents{}));
        const auto before_holding = after_deductions - pay.extra_tax_cents + pay.held_returned_cents;
        require(pay.held_cents.is_zero() || pay.held_cents <= before_holding,
                "{}'s pay after deductions is {}, which isn't enough to hold back {}.", stub.employee.name(),
                before_holding, pay.held_cents);
        pay.net_cents = before_holding - pay.held_cents;
    }

    /// What is owed can be below zero, after a void. That stops a payout, and nothing else.
    void check_vacation_payout(const Stub& stub) {
        if (stub.amounts.vacation_payout_cents.is_zero()) {
            return;
        }
        if (!vacation_owed_) {
            vacation_owed_ = vacation_owed(books_);
        }
        const auto owed = (*vacation_owed_)[*stub.employee.id];
        require(stub.amounts.vacation_payout_cents <= owed, "{} has only {} of accrued vacation pay to pay out.",
                stub.employee.name(), owed);
    }

    void check_held_returned(const Stub& stub) {
        if (stub.amounts.held_returned_cents.is_zero()) {
            return;
        }
        if (!held_histories_) {
            held_histories_ = held::histories(books_);
        }
        const auto balance = held::held_balance((*held_histories_)[*stub.employee.id]);
        require(stub.amounts.held_returned_cents <= balance,
                "Only {} is held for {}, so that's the most that can be given back.", balance, stub.employee.name());
    }

    db::Connection& books_;
    const PayRun& run_;
    std::unordered_map<RowId, StubAmounts> year_to_date_;
    std::optional<std::unordered_map<RowId, Cents>> vacation_owed_;
    std::optional<std::unordered_map<RowId, held::History>> held_histories_;
};

} // namespace

StubAmounts recalc_run(db::Connection& books, const PayRun& run) {
    books.execute("DELETE FROM pay_stub_lines "
                  "WHERE kind = 'vacation' AND pay_stub_id IN (SELECT id FROM pay_stubs WHERE pay_run_id = ?1)",
                  run.id);
    Recalculation recalculation{books, run};
    StubAmounts totals;
    for (auto& stub : load_stubs(books, run.id)) {
        recalculation.recalc_stub(stub);
        totals += stub.amounts;
    }
    return totals;
}

} // namespace quorin::payroll::runs
