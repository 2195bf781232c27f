#include "base/business_days.h"
#include "support/checks.h"

namespace quorin::test {
namespace {

TEST(BusinessDays, SkipWeekendsAndTheHolidaysTheCraObserves) {
    const std::pair<Date, Date> cases[] = {
        {{2026, 6, 15}, {2026, 6, 15}},   // a Monday
        {{2026, 2, 15}, {2026, 2, 16}},   // a Sunday; the third Monday of February is no federal holiday
        {{2026, 4, 3}, {2026, 4, 7}},     // Good Friday, then Easter Monday
        {{2026, 5, 18}, {2026, 5, 19}},   // Victoria Day
        {{2026, 7, 1}, {2026, 7, 2}},     // Canada Day
        {{2028, 7, 1}, {2028, 7, 4}},     // Canada Day on a Saturday stands on the Monday
        {{2026, 8, 3}, {2026, 8, 4}},     // the Civic Holiday
        {{2026, 9, 7}, {2026, 9, 8}},     // Labour Day
        {{2026, 9, 30}, {2026, 10, 1}},   // the National Day for Truth and Reconciliation
        {{2026, 10, 12}, {2026, 10, 13}}, // Thanksgiving
        {{2026, 11, 11}, {2026, 11, 12}}, // Remembrance Day
        {{2027, 12, 24}, {2027, 12, 24}}, // a Friday
        {{2027, 12, 25}, {2027, 12, 29}}, // Christmas and Boxing Day on a weekend stand on the Monday and Tuesday
        {{2027, 12, 31}, {2027, 12, 31}},
        {{2028, 1, 1}, {2028, 1, 4}}, // New Year's Day on a Saturday stands on the Monday
    };
    for (const auto& [due, on_time] : cases) {
        EXPECT_EQ(next_business_day(due, std::nullopt), on_time) << due.iso();
    }
}

// The third Monday of February is on the CRA's list for the provinces that keep it, by whatever name.
TEST(BusinessDays, CountTheHolidaysOfTheCompanysProvince) {
    const std::tuple<std::optional<Province>, Date, Date> cases[] = {
        {Province::NS, {2026, 2, 15}, {2026, 2, 17}}, {Province::NS, {2027, 2, 15}, {2027, 2, 16}},
        {Province::PE, {2026, 2, 15}, {2026, 2, 17}}, {Province::NB, {2027, 2, 15}, {2027, 2, 16}},
        {Province::ON, {2027, 2, 15}, {2027, 2, 16}}, {Province::MB, {2027, 2, 15}, {2027, 2, 16}},
        {Province::NL, {2026, 2, 15}, {2026, 2, 16}}, {Province::NL, {2027, 2, 15}, {2027, 2, 15}},
        {Province::QC, {2027, 2, 15}, {2027, 2, 15}}, {std::nullopt, {2027, 2, 15}, {2027, 2, 15}},
        {Province::NS, {2027, 2, 22}, {2027, 2, 22}},
    };
    for (const auto& [province, due, on_time] : cases) {
        EXPECT_EQ(next_business_day(due, province), on_time)
            << (province ? to_text(*province) : "no province") << " " << due.iso();
    }
}

} // namespace
} // namespace quorin::test
