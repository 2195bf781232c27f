#include "payroll/roe_worksheet.h"

#include "db/dates.h"
#include "payroll/pay_frequency.h"
#include "payroll/vacation.h"

#include <algorithm>

namespace quorin::payroll::roe {
namespace {

Date previous_period_end(PayFrequency frequency, Date end) {
    const auto first = end.first_of_month();
    switch (frequency) {
    case PayFrequency::weekly:
        return end.plus_days(-7);
    case PayFrequency::biweekly:
        return end.plus_days(-14);
    case PayFrequency::semimonthly:
        return first.plus_days(end.day() <= 15 ? -1 : 14);
    case PayFrequency::monthly:
        break;
    }
    // A day that the month before lacks runs on past its end: March 30 steps back to March 2.
    return end == end.last_of_month() ? first.plus_days(-1) : first.plus_months(-1).plus_days(end.day() - 1);
}

/// Walks back from the final pay period. Service Canada asks for the hours of a year and one period more, and for
/// the earnings of half a year and one period more.
void add_periods(db::Connection& books, RoeWorksheet& sheet, PayFrequency frequency) {
    const int hours_limit = pay_frequency_periods(frequency) + 1;
    const int earnings_limit = pay_frequency_periods(frequency) / 2 + 1;
    const auto first_day = db::require_date(sheet.roe.first_day_worked);
    auto end = db::require_date(sheet.roe.final_period_end);

    const auto stubs = books.all<std::tuple<Date, std::int64_t, Cents, Cents>>(R"(
        SELECT r.period_end, (SELECT COALESCE(SUM(hours), 0) FROM pay_stub_lines WHERE pay_stub_id = s.id),
               s.gross_cents, s.vacation_payout_cents
        FROM pay_stubs s CROSS JOIN effective_pay_runs r ON r.id = s.pay_run_id
        WHERE s.employee_id = ?1)",
                                                                               sheet.roe.employee_id);

    for (int number = 1; number <= hours_limit && end >= first_day; ++number) {
        const auto previous_end = previous_period_end(frequency, end);
        auto& period = sheet.periods.emplace_back(RoePeriod{number, end});
        for (const auto& [period_end, hours, gross, vacation_payout] : stubs) {
            if (period_end > previous_end && period_end <= end) {
                period.hours = checked::add(period.hours, hours);
                period.earnings_cents += gross;
                sheet.vacation_pay_cents += number == 1 ? vacation_payout : Cents{};
            }
        }
        sheet.total_hours = checked::add(sheet.total_hours, period.hours);
        sheet.hours_periods = number;
        if (number <= earnings_limit) {
            sheet.total_earnings_cents += period.earnings_cents;
            sheet.earnings_periods = number;
        }
        end = previous_end;
    }
}

Date due_date(const Roe& roe, PayFrequency frequency) {
    const auto usual = db::require_date(roe.final_period_end).plus_days(5);
    return frequency == PayFrequency::monthly ? std::min(usual, db::require_date(roe.last_day_paid).plus_days(16))
                                              : usual;
}

std::vector<std::string> warnings(db::Connection& books, const RoeWorksheet& sheet) {
    std::vector<std::string> found;
    if (sheet.employee.ei_exempt) {
        found.emplace_back("This employee isn't insurable for EI, so an ROE usually isn't needed.");
    }
    if (const auto owed = vacation_owed(books)[sheet.roe.employee_id]; owed.is_positive()) {
        found.push_back(fmt::format(
            "{} of accrued vacation pay is still owed. Provincial employment standards require it to be paid when "
            "employment ends: add a vacation payout to a final pay run, then come back to this ROE.",
            owed));
    }
    if (!sheet.employee.sin) {
        found.emplace_back("Add the employee's SIN (block 8).");
    }
    const auto lacks_hours = [](const RoePeriod& period) {
        return period.earnings_cents.is_positive() && period.hours == 0;
    };
    if (std::ranges::any_of(sheet.periods, lacks_hours)) {
        found.emplace_back("Some pay periods have earnings but no hours. Enter the hours for salaried pay "
                           "(or set usual hours on the employee) so block 15A is right.");
    }
    if (books.exists("SELECT 1 FROM pay_runs r CROSS JOIN pay_stubs s ON s.pay_run_id = r.id "
                     "WHERE r.status = 'draft' AND r.period_end <= :final_period_end AND s.employee_id = :employee_id",
                     db::fields(sheet.roe))) {
        found.emplace_back("A draft pay run for this employee isn't included. Post it first.");
    }
    return found;
}

} // namespace

RoeWorksheet roe_worksheet(db::Connection& books, RowId id) {
    RoeWorksheet sheet{get_roe(books, id)};
    sheet.employee = employees::get_employee(books, sheet.roe.employee_id);
    const auto frequency = require_pay_frequency(sheet.employee.pay_frequency);
    add_periods(books, sheet, frequency);
    sheet.due_date = due_date(sheet.roe, frequency);
    sheet.warnings = warnings(books, sheet);
    return sheet;
}

} // namespace quorin::payroll::roe
