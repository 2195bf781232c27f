/*
 * Checks and stores the two tax codes that an account can carry, in accounts.gifi_code and
 * accounts.t2125_line. Both setters look up the account's type first, because the type picks the
 * row of tax_places that says which codes are allowed. A blank value skips the checks and is
 * stored as null, which clears the code.
 */
#include "ledger/tax_mapping.h"

#include "base/text.h"
#include "t2125/lines.h"

#include <algorithm>
#include <span>

namespace quorin::ledger {
namespace {

// What one account type may use. The GIFI bounds are inclusive, and an empty t2125_lines means
// that the type has no place on the T2125.
struct TaxPlaces {
    AccountType type;
    std::string_view label;
    std::string_view lowest_gifi_code;
    std::string_view highest_gifi_code;
    std::span<const std::string_view> t2125_lines;
};

constexpr TaxPlaces tax_places[] = {
    {AccountType::asset, "Asset", "1000", "2599", {}},
    {AccountType::liability, "Liability", "2600", "3499", {}},
    {AccountType::equity, "Equity", "3500", "3849", {}},
    {AccountType::revenue, "Revenue", "8000", "8299", t2125::revenue_lines},
    {AccountType::cost_of_sales, "Cost of sales", "8300", "8519", t2125::cost_of_sales_lines},
    {AccountType::expense, "Expense", "8520", "9999", t2125::expense_lines},
};

// These fall inside the ranges above, so the range check alone would let them through: 8299 is
// within Revenue's 8000 to 8299.
constexpr std::string_view gifi_totals[] = {"1599", "2599", "3139", "3450", "3499", "3620", "3640", "3849",
                                            "8089", "8299", "8518", "8519", "9367", "9368", "9970", "9999"};

const TaxPlaces& places_for(AccountType type) {
    // The result is dereferenced without a check for the end, so a new AccountType needs a row in
    // tax_places.
    return *std::ranges::find(tax_places, type, &TaxPlaces::type);
}

} // namespace

std::optional<std::string> check_gifi_code(const std::optional<std::string>& code, AccountType type) {
    auto trimmed = text::trim_optional(code);
    if (trimmed) {
        require(text::is_digits(*trimmed, 4), "A GIFI code is four digits, like 8810.");
        const auto& places = places_for(type);
        // Comparing as text gives the order of the numbers only because both sides have four
        // digits, which the check above ensures. 8810 lies between 8520 and 9999, so an expense
        // account takes it and an asset account, ending at 2599, doesn't.
        require(*trimmed >= places.lowest_gifi_code && *trimmed <= places.highest_gifi_code,
                "{} accounts use GIFI codes {} to {}.", places.label, places.lowest_gifi_code,
                places.highest_gifi_code);
        require(!is_gifi_total(*trimmed),
                "GIFI code {} is a total, which the statements work out from the lines above it. Choose the code of "
                "the line that the account belongs on.",
                *trimmed);
    }
    return trimmed;
}

bool is_gifi_total(std::string_view code) {
    return std::ranges::find(gifi_totals, code) != std::end(gifi_totals);
}

void set_account_gifi(db::Connection& books, RowId account_id, const std::optional<std::string>& code) {
    const auto type = get_account(books, account_id).type;
    books.execute("UPDATE accounts SET gifi_code = ?1 WHERE id = ?2", check_gifi_code(code, type), account_id);
}

void set_account_t2125(db::Connection& books, RowId account_id, const std::optional<std::string>& line) {
    const auto allowed = places_for(get_account(books, account_id).type).t2125_lines;
    const auto trimmed = text::trim_optional(line);
    if (trimmed) {
        // Asset, liability and equity accounts stop here whatever the line, even left_off. They
        // can still be given a blank.
        require(!allowed.empty(), "Only income and expense accounts go on the T2125.");
        require(*trimmed == t2125::left_off || std::ranges::find(allowed, *trimmed) != allowed.end(),
                "Line {} isn't a T2125 line for this kind of account. "
                "Choose one from the list, or 0000 to leave it off.",
                *trimmed);
    }
    books.execute("UPDATE accounts SET t2125_line = ?1 WHERE id = ?2", trimmed, account_id);
}

} // namespace quorin::ledger
