/*
 * These tests check that the payroll rate tables agree with themselves, without repeating the
 * published figures. Maximums are recomputed from their rates and limits, bracket constants from
 * their thresholds, and each table entry is looked up again by its own key. The last test pins one
 * change of rules within a year.
 */
#include "payroll/rates.h"
#include "support/checks.h"

namespace quorin::test {
namespace {

using namespace payroll;

/// Each constant makes the tax the same on both sides of its threshold, give or take its rounding to a dollar.
void expect_continuous(std::span<const TaxBracket> brackets) {
    EXPECT_EQ(brackets.front().threshold, 0);
    Decimal constant;
    for (std::size_t i = 1; i < brackets.size(); ++i) {
        EXPECT_GT(brackets[i].threshold, brackets[i - 1].threshold);
        // Worked with round numbers: going from 15% to 20% at 50,000 adds 50,000 × 0.05 = 2,500,
        // so tax at the threshold is 7,500 by either bracket. The sum is carried on unrounded, so
        // the rounding of one stored constant doesn't reach the next.
        constant = constant + brackets[i].threshold * (brackets[i].rate - brackets[i - 1].rate);
        EXPECT_LE((constant - brackets[i].constant_k).to_cents().abs(), 1'00_cents) << "bracket " << i + 1;
    }
}

TEST(PayrollRates, EveryYearAgreesWithItself) {
    for (const auto* rates : supported_years()) {
        SCOPED_TRACE(rates->year);
        // Compares pointers, so a second entry for the same year would fail here.
        EXPECT_EQ(find_rates(rates->year), rates);
        const auto contributory = rates->ympe - rates->cpp_basic_exemption;
        EXPECT_EQ(rates->cpp_max.to_cents(), (rates->cpp_rate * contributory).to_cents());
        EXPECT_EQ(rates->cpp_base_max.to_cents(), (rates->cpp_base_rate * contributory).to_cents());
        EXPECT_EQ(rates->cpp2_max.to_cents(), (rates->cpp2_rate * (rates->yampe - rates->ympe)).to_cents());
        EXPECT_EQ(rates->ei_max.to_cents(), (rates->ei_rate * rates->ei_max_insurable).to_cents());
        EXPECT_GE(rates->federal_brackets.size(), 5);
        expect_continuous(rates->federal_brackets);

        for (const auto& period : rates->provinces) {
            SCOPED_TRACE(fmt::format("{} from {}", period.code, period.effective_from));
            expect_continuous(period.brackets);
            const auto from = Date::parse(period.effective_from).value();
            // Compares addresses too: a period must be the one found on its own first day.
            EXPECT_EQ(&province_period(period.code, from), &period);
        }
        // Rules must already apply on January 1, so that a mid-year period doesn't leave the
        // months before it uncovered.
        for (const auto* province : {"NS", "NB", "PE", "NL"}) {
            EXPECT_NO_THROW(province_period(province, {rates->year, 1, 1}));
        }
    }
}

TEST(PayrollRates, AProvincesRulesChangeOnTheirDay) {
    EXPECT_EQ(province_period("PE", {2026, 6, 29}).overtime_after_weekly_hours, 48);
    EXPECT_EQ(province_period("PE", {2026, 6, 30}).overtime_after_weekly_hours, 44);
    EXPECT_THAT(error_of([] { province_period("ON", {2026, 1, 1}); }), StartsWith("Payroll for province ON isn't"));
}

} // namespace
} // namespace quorin::test
