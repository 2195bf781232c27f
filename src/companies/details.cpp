/*
 * Reads, checks and stores the one company_info row that describes the company. validate_details
 * cleans the fields first, then checks them, and only then hands them to write_details, which
 * relies on those checks. Storing a new business structure also renames the equity accounts of the
 * chart, in the same transaction.
 */
#include "companies/details.h"

#include "base/province.h"
#include "base/text.h"

namespace quorin::companies {
namespace {

constexpr std::size_t business_number_length = 9;

/// An equity account of the starter chart, whose name follows the business structure.
struct EquityNames {
    std::string_view number;
    std::string_view general;
    // Indexed by the value of BusinessStructure, so the names must stay in the enum's order:
    // corporation, sole proprietorship, partnership.
    std::array<std::string_view, 3> by_structure;
};

constexpr EquityNames equity_names[] = {
    {"3000", "Owner's Capital / Share Capital", {"Share Capital", "Owner's Capital", "Partners' Capital"}},
    {"3100",
     "Retained Earnings",
     {"Retained Earnings", "Owner's Equity (Earlier Years)", "Partners' Equity (Earlier Years)"}},
    {"3200", "Owner's Drawings / Dividends", {"Dividends", "Owner's Drawings", "Partners' Drawings"}},
};

/// Leaves alone an account that the user has named.
void rename_equity_accounts(db::Connection& books, BusinessStructure structure) {
    // An account is renamed only while it has the general name or one of the three structure
    // names. On a change from corporation to partnership, 3000 goes from "Share Capital" to
    // "Partners' Capital", but a 3000 called "Family Capital" stays.
    for (const auto& [number, general, names] : equity_names) {
        books.execute("UPDATE accounts SET name = ?1 WHERE number = ?2 AND name IN (?3, ?4, ?5, ?6)",
                      names.at(static_cast<std::size_t>(structure)), number, general, names[0], names[1], names[2]);
    }
}

void check_program_account(const std::optional<std::string>& account, std::string_view label, std::string_view tag,
                           const std::optional<std::string>& business_number) {
    if (!account) {
        return;
    }
    const std::string_view number = *account;
    // In 123456789RT0001 the business number fills positions 0 to 8, the tag 9 and 10, and the
    // last digits 11 to 14. The length is tested first because substr throws when it starts past
    // the end.
    require(number.size() == 15 && text::is_digits(number.substr(0, business_number_length), business_number_length) &&
                number.substr(business_number_length, 2) == tag && text::is_digits(number.substr(11), 4),
            "{0} account must look like 123456789{1}0001 (your business number, {1}, then 4 digits).", label, tag);
    // Without a business number there is nothing to compare with, so the account's own first nine
    // digits are accepted.
    require(!business_number || number.starts_with(*business_number),
            "{} account must start with your business number.", label);
}

bool looks_like_email(std::string_view address) {
    const auto at = address.find('@');
    return at != 0 && address.find('.', at) != std::string_view::npos && !text::has_white_space(address);
}

CompanyDetails write_details(db::Connection& books, CompanyDetails details) {
    db::Transaction transaction{books};
    const auto stored =
        books.one<std::optional<std::string>>("SELECT business_structure FROM company_info WHERE id = 1");
    // A form that leaves the structure out keeps the stored one, and the returned details carry
    // it.
    if (!details.business_structure) {
        details.business_structure = stored;
    } else if (details.business_structure != stored) {
        // The dereference relies on validate_details having refused a structure that isn't in the
        // enum.
        rename_equity_accounts(books, *from_text<BusinessStructure>(*details.business_structure));
    }
    books.execute(R"(
        UPDATE company_info
        SET name = :name, legal_name = :legal_name, business_number = :business_number,
            gst_hst_number = :gst_hst_number, payroll_number = :payroll_number,
            provincial_registry_id = :provincial_registry_id, address_line1 = :address_line1,
            address_line2 = :address_line2, city = :city, province = :province, postal_code = :postal_code,
            phone = :phone, email = :email, website = :website, fiscal_year_start_month = :fiscal_year_start_month,
            business_structure = :business_structure
        WHERE id = 1)",
                  db::fields(details));
    transaction.commit();
    return details;
}

} // namespace

CompanyDetails details(db::Connection& books) {
    return required(books.find<CompanyDetails>(R"(
        SELECT name, legal_name, business_number, gst_hst_number, payroll_number, provincial_registry_id,
               address_line1, address_line2, city, province, postal_code, phone, email, website,
               fiscal_year_start_month, business_structure
        FROM company_info WHERE id = 1)"),
                    "This file is missing its company details.");
}

CompanyDetails validate_details(db::Connection& books, CompanyDetails details) {
    details.name = text::trim(details.name);
    // Codes are compacted before they are checked, so "123 456 789 rt 0001" is compared as
    // "123456789RT0001". One that is only white space becomes nothing and skips its check.
    for (auto* code : {&details.business_number, &details.gst_hst_number, &details.payroll_number, &details.province,
                       &details.postal_code}) {
        *code = compact_code(*code);
    }
    for (auto* field : {&details.legal_name, &details.provincial_registry_id, &details.address_line1,
                        &details.address_line2, &details.city, &details.phone, &details.email, &details.website}) {
        *field = text::trim_optional(*field);
    }

    require(!details.name.empty(), "Company name is required.");
    check_fiscal_year_start_month(details.fiscal_year_start_month);
    require(!details.business_number || text::is_digits(*details.business_number, business_number_length),
            "Business number must be 9 digits.");
    check_program_account(details.gst_hst_number, "GST/HST", "RT", details.business_number);
    check_program_account(details.payroll_number, "Payroll", "RP", details.business_number);
    require(!details.business_structure || from_text<BusinessStructure>(*details.business_structure),
            "Choose corporation, sole proprietorship or partnership.");
    require(!details.province || from_text<Province>(*details.province),
            "Choose a province or territory from the list.");
    if (details.postal_code) {
        // "b3h 1a1" arrives here as "B3H1A1" and is stored as "B3H 1A1", with its space put back.
        details.postal_code = required(format_postal_code(*details.postal_code), "Postal code must look like A1A 1A1.");
    }
    require(!details.email || looks_like_email(*details.email), "Email address doesn't look right.");

    return write_details(books, std::move(details));
}

std::optional<Province> province(db::Connection& books) {
    const auto code = books.one<std::optional<std::string>>("SELECT province FROM company_info WHERE id = 1");
    // A stored code that isn't a known province gives nothing, just as a missing one does.
    return code ? from_text<Province>(*code) : std::nullopt;
}

void check_fiscal_year_start_month(std::uint32_t month) {
    require(month >= 1 && month <= 12, "Fiscal year start month must be 1-12.");
}

// A missing code is treated as an empty one, so both come back as nothing.
std::optional<std::string> compact_code(const std::optional<std::string>& code) {
    auto compacted = text::to_upper(text::without_white_space(code.value_or("")));
    return compacted.empty() ? std::nullopt : std::optional{std::move(compacted)};
}

std::optional<std::string> format_postal_code(std::string_view compacted) {
    // The length must be settled before the loop, which reads characters in pairs: with exactly
    // six, i + 1 stays in range. "K1A0B1" is read as K1, A0, B1, a letter and then a digit each
    // time, while "K1AB01" stops at AB.
    bool alternates = compacted.size() == 6;
    for (std::size_t i = 0; alternates && i < compacted.size(); i += 2) {
        alternates = text::is_ascii_letter(compacted[i]) && text::is_digit(compacted[i + 1]);
    }
    if (!alternates) {
        return std::nullopt;
    }
    return fmt::format("{} {}", compacted.substr(0, 3), compacted.substr(3));
}

} // namespace quorin::companies
