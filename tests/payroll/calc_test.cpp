/*
 * Checks payroll deductions to the cent against figures written out as text. The helper builds the
 * input for one pay, lets a case change it, picks the rates by pay date and joins six amounts into
 * one line, so a mismatch shows them together. The last test checks on its own how many months of
 * the year CPP is due for.
 */
#include "payroll/calc.h"
#include "support/checks.h"

#include <fmt/ranges.h>

namespace quorin::test {
namespace {

using namespace payroll;
using calc::DeductionInput;
using Change = void (*)(DeductionInput&);

/// CPP, CPP2, EI, federal tax, provincial tax and the employer's EI, of a year's first pay unless changed.
std::string deductions(std::string_view date, std::string_view province, int periods, Decimal gross,
                       Change change = nullptr) {
    const auto pay_date = Date::parse(date).value();
    DeductionInput input{.gross = gross,
                         .province = province_period(province, pay_date),
                         .periods_per_year = periods,
                         .cpp_months = 12,
                         .cpp_applies = true};
    if (change != nullptr) {
        change(input);
    }
    const auto pay = calc::calculate_deductions(rates_for_date(pay_date), input);
    // The employer matches CPP and CPP2, so only its EI needs a figure in the text. That is 1.4
    // times the employee's, as in 16.30 x 1.4 = 22.82.
    EXPECT_EQ(pay.employer_cpp, pay.cpp);
    EXPECT_EQ(pay.employer_cpp2, pay.cpp2);
    std::vector<std::string> figures;
    for (const auto figure : {pay.cpp, pay.cpp2, pay.ei, pay.federal_tax, pay.provincial_tax, pay.employer_ei}) {
        figures.push_back(money::format_cents(figure.to_cents()).substr(1));
    }
    return fmt::format("{}", fmt::join(figures, " "));
}

TEST(Deductions, AreRightForEachProvinceFrequencyAndYear) {
    // The pairs on June 30 and July 1 differ only in provincial tax, as rates follow the pay date
    // within a year: PE goes from 1458.96 to 1482.40. A negative gross gives zeros, not negative
    // deductions.
    const std::tuple<std::string, std::string, int, Decimal, std::string> cases[] = {
        {"2026-03-06", "NS", 26, 1000, "51.49 0.00 16.30 33.84 41.60 22.82"},
        {"2026-03-06", "NS", 26, -5, "0.00 0.00 0.00 0.00 0.00 0.00"},
        {"2026-03-06", "NS", 52, 612.50_dec, "32.44 0.00 9.98 31.48 30.62 13.97"},
        {"2026-03-06", "NB", 26, 2307.69_dec, "129.30 0.00 37.62 205.32 164.41 52.67"},
        {"2026-06-30", "PE", 24, 9600_dec, "562.52 0.00 156.48 1976.97 1458.96 219.07"},
        {"2026-07-01", "PE", 24, 9600_dec, "562.52 0.00 156.48 1976.97 1482.40 219.07"},
        {"2026-06-30", "NL", 12, 4100_dec, "226.60 0.00 66.83 323.47 269.73 93.56"},
        {"2026-07-01", "NL", 12, 4100_dec, "226.60 0.00 66.83 323.47 242.10 93.56"},
        {"2027-03-05", "NS", 12, 25000_dec, "1420.73 0.00 410.00 5693.81 4273.00 574.00"},
        {"2027-03-05", "NB", 24, 4750.25_dec, "264.75 0.00 77.90 667.24 487.18 109.06"},
        {"2027-03-05", "PE", 52, 4200_dec, "237.63 0.00 68.88 836.18 633.09 96.43"},
        {"2027-03-05", "NL", 26, 1890.40_dec, "100.96 0.00 31.00 147.00 106.80 43.40"},
    };
    for (const auto& [date, province, periods, gross, expected] : cases) {
        EXPECT_EQ(deductions(date, province, periods, gross), expected) << date << " " << province;
    }
}

TEST(Deductions, FollowTheEmployeesCircumstances) {
    // Each change is made to the same $1,000.00 NS pay. Yearly limits cut a deduction short: with
    // 1120 of EI already taken, 3.07 remains. CPP that has reached its limit comes with lower tax,
    // while CPP that isn't due comes with higher tax. A federal claim of 0 is a claim of nothing,
    // not a missing one.
    const std::pair<Change, std::string> cases[] = {
        {[](auto& pay) { pay.cpp_months = 6; }, "51.49 0.00 16.30 33.84 41.60 22.82"},
        {[](auto& pay) { pay.cpp_months = 0; }, "0.00 0.00 16.30 41.05 46.13 22.82"},
        {[](auto& pay) { pay.cpp_applies = false; }, "0.00 0.00 16.30 41.05 46.13 22.82"},
        {[](auto& pay) { pay.ytd_cpp = 4230.45_dec; }, "0.00 0.00 16.30 22.10 34.23 22.82"},
        {[](auto& pay) { pay.ytd_gross = 74000; }, "51.49 16.00 16.30 31.60 40.19 22.82"},
        {[](auto& pay) { pay.ytd_gross = 84000, pay.ytd_cpp2 = 400; }, "51.49 16.00 16.30 31.60 40.19 22.82"},
        {[](auto& pay) { pay.ytd_ei = 1120; }, "51.49 0.00 3.07 30.07 39.24 4.30"},
        {[](auto& pay) { pay.ei_exempt = true, pay.ytd_ei = 1200; }, "51.49 0.00 0.00 36.12 43.04 0.00"},
        {[](auto& pay) { pay.federal_claim = 20000, pay.provincial_claim = 9000; },
         "51.49 0.00 16.30 14.73 51.52 22.82"},
        {[](auto& pay) { pay.federal_claim = 0; }, "51.49 0.00 16.30 122.43 41.60 22.82"},
    };
    for (const auto& [change, expected] : cases) {
        EXPECT_EQ(deductions("2026-03-06", "NS", 26, 1000, change), expected);
    }
}

TEST(Deductions, KeepTheCentThatDependsOnTheDecimalsPrecision) {
    // A change of number type or of rounding order can move one of these figures by a cent.
    const Change one_cpp_month = [](auto& pay) { pay.cpp_months = 1, pay.ytd_gross = 199227.28_dec; };
    EXPECT_EQ(deductions("2027-12-15", "NL", 12, 15327.12_dec, one_cpp_month),
              "350.75 35.67 251.36 2852.44 1990.41 351.90");
}

TEST(Deductions, CppRunsFromAfterEighteenThroughSeventy) {
    // Turning eighteen in May makes CPP due from June, seven months of 2026; turning seventy in
    // March ends it after March, three months. With no birth date the whole year counts. The count
    // is for the year, so it is the same on both sides of a switch, while the flag is for the pay
    // date alone.
    const std::tuple<std::optional<std::string>, Date, int, bool> cases[] = {
        {std::nullopt, {2026, 1, 1}, 12, true}, {"2008-05-10", {2026, 5, 31}, 7, false},
        {"2008-05-10", {2026, 6, 1}, 7, true},  {"1956-03-02", {2026, 3, 31}, 3, true},
        {"1956-03-02", {2026, 4, 1}, 3, false}, {"1950-01-01", {2026, 1, 1}, 0, false},
    };
    for (const auto& [born, pay_date, count, applies] : cases) {
        const auto months = calc::cpp_months(born, pay_date);
        EXPECT_EQ(std::pair(months.count, months.includes_pay_date), std::pair(count, applies)) << pay_date.iso();
    }
}

} // namespace
} // namespace quorin::test
