// The payroll rates of 2026.
#pragma once

#include "payroll/rates.h"

namespace quorin::payroll::year_2026 {

// clang-format off
// Threshold, rate, constant K.
inline constexpr TaxBracket federal_brackets[] = {
    {0, 0.14_dec, 0},
    {58523, 0.205_dec, 3804},
    {117045, 0.26_dec, 10241},
    {181440, 0.29_dec, 15685},
    {258482, 0.33_dec, 26024},
};
// Each constant adds threshold × rise in rate to the one before, which keeps the tax continuous
// where brackets meet: 30,995 × (0.1495 - 0.0879) = 1,909.
inline constexpr TaxBracket ns_brackets[] = {
    {0, 0.0879_dec, 0},
    {30995, 0.1495_dec, 1909},
    {61991, 0.1667_dec, 2976},
    {97417, 0.1750_dec, 3784},
    {157124, 0.2100_dec, 9283},
};
// An income of 60,000 falls in the second bracket: 0.14 × 60,000 - 2,407 = 5,993, before credits.
inline constexpr TaxBracket nb_brackets[] = {
    {0, 0.094_dec, 0},
    {52333, 0.14_dec, 2407},
    {104666, 0.16_dec, 4501},
    {193861, 0.195_dec, 11286},
};
// Shared by the two PE periods that start before July. They differ in the years of service for the
// high vacation rate and in the overtime hours, not in tax.
inline constexpr TaxBracket pe_first_half_brackets[] = {
    {0, 0.095_dec, 0},
    {33928, 0.1347_dec, 1347},
    {65820, 0.166_dec, 3407},
    {106890, 0.1762_dec, 4497},
    {142520, 0.19_dec, 6464},
};
// Up to 200,000 this gives the same tax as the first-half table. At 250,000 it gives 52,500 -
// 10,464 = 42,036 instead of 41,036, which is 2% more on the last 50,000.
inline constexpr TaxBracket pe_second_half_brackets[] = {
    {0, 0.095_dec, 0},
    {33928, 0.1347_dec, 1347},
    {65820, 0.166_dec, 3407},
    {106890, 0.1762_dec, 4497},
    {142520, 0.19_dec, 6464},
    {200000, 0.21_dec, 10464},
};
// Both NL periods use this table, since only the basic personal amount changes in July. The
// constants are summed before rounding: 2,591.32 + 1,161.60 + 3,190.56 = 6,943.48 gives 6,943,
// where adding to the rounded 3,753 would give 6,944.
inline constexpr TaxBracket nl_brackets[] = {
    {0, 0.087_dec, 0},
    {44678, 0.145_dec, 2591},
    {89354, 0.158_dec, 3753},
    {159528, 0.178_dec, 6943},
    {223340, 0.198_dec, 11410},
    {285319, 0.208_dec, 14263},
    {570638, 0.213_dec, 17117},
    {1141275, 0.218_dec, 22823},
};

// After the brackets: the basic personal amount; the low and the high vacation rate, and the years of service that
// earn the high one; the weekly hours after which overtime is owed, and whether on the regular wage.
inline constexpr ProvincePeriod provinces[] = {
    {"NS", "Nova Scotia", "2026-01-01", ns_brackets, 11932, 400, 600, 7, 48, true},
    {"NB", "New Brunswick", "2026-01-01", nb_brackets, 13664, 400, 600, 8, 44, false},
    {"PE", "Prince Edward Island", "2026-01-01", pe_first_half_brackets, 15000, 400, 600, 8, 48, true},
    {"PE", "Prince Edward Island", "2026-06-30", pe_first_half_brackets, 15000, 400, 600, 5, 44, true},
    {"PE", "Prince Edward Island", "2026-07-01", pe_second_half_brackets, 15000, 400, 600, 5, 44, true},
    {"NL", "Newfoundland and Labrador", "2026-01-01", nl_brackets, 11188, 400, 600, 15, 40, false},
    {"NL", "Newfoundland and Labrador", "2026-07-01", nl_brackets, 15000, 400, 600, 15, 40, false},
};
// clang-format on

inline constexpr YearRates rates{
    .federal_brackets = federal_brackets,
    .provinces = provinces,
    .cpp_basic_exemption = 3500,
    .cpp_rate = 0.0595_dec,
    .cpp_base_rate = 0.0495_dec,
    .cpp_max = 4230.45_dec,
    .cpp_base_max = 3519.45_dec,
    .ympe = 74600,
    .cpp2_rate = 0.04_dec,
    .yampe = 85000,
    .cpp2_max = 416.00_dec,
    .ei_rate = 0.0163_dec,
    .ei_max_insurable = 68900,
    .ei_max = 1123.07_dec,
    .ei_employer_factor = 1.4_dec,
    .federal_bpa_max = 16452,
    .federal_bpa_min = 14829,
    .canada_employment_amount = 1501,
    .year = 2026,
};

} // namespace quorin::payroll::year_2026
