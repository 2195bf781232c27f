// Who the company is: its names, CRA numbers, address, fiscal year and structure.
#pragma once

#include "base/province.h"
#include "db/connection.h"

namespace quorin::companies {

enum class BusinessStructure { corporation, sole_proprietorship, partnership };
QUORIN_ENUM(BusinessStructure, corporation, sole_proprietorship, partnership)

struct CompanyDetails {
    std::string name;
    std::optional<std::string> legal_name;
    std::optional<std::string> business_number;
    std::optional<std::string> gst_hst_number;
    std::optional<std::string> payroll_number;
    std::optional<std::string> provincial_registry_id;
    std::optional<std::string> address_line1;
    std::optional<std::string> address_line2;
    std::optional<std::string> city;
    std::optional<std::string> province;
    std::optional<std::string> postal_code;
    std::optional<std::string> phone;
    std::optional<std::string> email;
    std::optional<std::string> website;
    std::uint32_t fiscal_year_start_month;
    std::optional<std::string> business_structure; ///< Once chosen it is never cleared: nothing keeps what is stored.
};
QUORIN_RECORD(CompanyDetails, name, legal_name, business_number, gst_hst_number, payroll_number, provincial_registry_id,
              address_line1, address_line2, city, province, postal_code, phone, email, website, fiscal_year_start_month,
              business_structure)

CompanyDetails details(db::Connection& books);

/// Where the company is, which decides the provincial holidays its CRA due dates move past; nothing when not given.
std::optional<Province> province(db::Connection& books);

/// Cleans, checks and stores the details, and returns them as stored.
CompanyDetails validate_details(db::Connection& books, CompanyDetails details);

void check_fiscal_year_start_month(std::uint32_t month);

/// In capitals without white space, as codes are stored; nothing when that leaves nothing.
std::optional<std::string> compact_code(const std::optional<std::string>& code);

/// "B3H1A1" as "B3H 1A1"; nothing when the compacted code isn't a Canadian postal code.
std::optional<std::string> format_postal_code(std::string_view compacted);

} // namespace quorin::companies
