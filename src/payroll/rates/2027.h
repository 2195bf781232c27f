// The payroll rates of 2027.
#pragma once

#include "payroll/rates.h"

namespace quorin::payroll::year_2027 {

// clang-format off
// Threshold, rate, constant K.
inline constexpr TaxBracket federal_brackets[] = {
    {0, 0.14_dec, 0},
    {60044, 0.205_dec, 3903},
    {120088, 0.26_dec, 10508},
    {186157, 0.29_dec, 16092},
    {265203, 0.33_dec, 26701},
};
inline constexpr TaxBracket ns_brackets[] = {
    {0, 0.0879_dec, 0},
    {32080, 0.1495_dec, 1976},
    {64160, 0.1667_dec, 3080},
    {100827, 0.1750_dec, 3917},
    {162624, 0.2100_dec, 9608},
};
inline constexpr TaxBracket nb_brackets[] = {
    {0, 0.094_dec, 0},
    {53693, 0.14_dec, 2470},
    {107388, 0.16_dec, 4618},
    {198902, 0.195_dec, 11579},
};
inline constexpr TaxBracket pe_brackets[] = {
    {0, 0.095_dec, 0},
    {33928, 0.1347_dec, 1347},
    {65820, 0.166_dec, 3407},
    {106890, 0.1762_dec, 4497},
    {142520, 0.19_dec, 6464},
    {200000, 0.20_dec, 8464},
};
inline constexpr TaxBracket nl_brackets[] = {
    {0, 0.087_dec, 0},
    {46152, 0.145_dec, 2677},
    {92303, 0.158_dec, 3877},
    {164792, 0.178_dec, 7173},
    {230710, 0.198_dec, 11787},
    {294734, 0.208_dec, 14734},
    {589469, 0.213_dec, 17681},
    {1178938, 0.218_dec, 23576},
};

// After the brackets: the basic personal amount; the low and the high vacation rate, and the years of service that
// earn the high one; the weekly hours after which overtime is owed, and whether on the regular wage.
inline constexpr ProvincePeriod provinces[] = {
    {"NS", "Nova Scotia", "2027-01-01", ns_brackets, 12350, 400, 600, 7, 48, true},
    {"NB", "New Brunswick", "2027-01-01", nb_brackets, 14019, 400, 600, 8, 44, false},
    {"PE", "Prince Edward Island", "2027-01-01", pe_brackets, 15000, 400, 600, 5, 44, true},
    {"NL", "Newfoundland and Labrador", "2027-01-01", nl_brackets, 15495, 400, 600, 15, 40, false},
};
// clang-format on

inline constexpr YearRates rates{
    .federal_brackets = federal_brackets,
    .provinces = provinces,
    .cpp_basic_exemption = 3500,
    .cpp_rate = 0.0575_dec,
    .cpp_base_rate = 0.0475_dec,
    .cpp_max = 4209.00_dec,
    .cpp_base_max = 3477.00_dec,
    .ympe = 76700,
    .cpp2_rate = 0.04_dec,
    .yampe = 87400,
    .cpp2_max = 428.00_dec,
    .ei_rate = 0.0164_dec,
    .ei_max_insurable = 70800,
    .ei_max = 1161.12_dec,
    .ei_employer_factor = 1.4_dec,
    .federal_bpa_max = 16879,
    .federal_bpa_min = 15214,
    .canada_employment_amount = 1540,
    .year = 2027,
};

} // namespace quorin::payroll::year_2027
