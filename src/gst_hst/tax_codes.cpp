/*
 * Looks up tax codes and the rate each one has on a given day, which is the latest rate that
 * starts on or before that day. A listing shows a code without such a rate at 0, while the lookups
 * made for one code refuse with a message that names the code and the date.
 */
#include "gst_hst/tax_codes.h"

#include "db/dates.h"

namespace quorin::gst_hst::tax_codes {
namespace {

std::string_view default_code(std::string_view province) {
    if (province == "NS") {
        return "HST-NS";
    }
    if (province == "ON") {
        return "HST-ON";
    }
    return province == "NB" || province == "NL" || province == "PE" ? "HST-15" : "GST";
}

} // namespace

std::vector<TaxCode> list_for_date(db::Connection& books, const std::string& date) {
    const auto day = db::require_date(date);
    // A company with no province on record is treated as NS, so HST-NS becomes its default.
    const auto province =
        books.find<std::string>("SELECT province FROM company_info WHERE id = 1 AND province IS NOT NULL");
    // Rates starting on day 1 at 1500 and on day 100 at 1400 give 1500 for day 99 and 1400 for day
    // 100.
    return books.all<TaxCode>(R"(
        SELECT c.id, c.code, c.name, c.code = ?2 AS is_default,
               COALESCE((SELECT rate_basis_points FROM tax_rates WHERE tax_code_id = c.id AND effective_from <= ?1
                         ORDER BY effective_from DESC LIMIT 1), 0) AS rate_bp
        FROM tax_codes c ORDER BY c.id)",
                              day, default_code(province.value_or("NS")));
}

AccountAndRate account_and_rate(db::Connection& books, RowId tax_code_id, Date date, Side side) {
    const auto [code, collected_account_id, paid_account_id] =
        required(books.find<std::tuple<std::string, std::optional<RowId>, std::optional<RowId>>>(
                     "SELECT code, collected_account_id, paid_account_id FROM tax_codes WHERE id = ?1", tax_code_id),
                 "Choose a tax code.");
    const auto rate_bp = books.find<std::int64_t>(R"(
        SELECT rate_basis_points FROM tax_rates WHERE tax_code_id = ?1 AND effective_from <= ?2
        ORDER BY effective_from DESC LIMIT 1)",
                                                  tax_code_id, date);
    // The account may be missing without a refusal, but the rate may not: a 0 returned here is a
    // stored rate, never the sign of an unknown one.
    return {side == Side::collected ? collected_account_id : paid_account_id,
            required(rate_bp, "{} has no rate in effect on {}.", code, date)};
}

void require_rate_known(db::Connection& books, RowId tax_code_id, Date date) {
    const auto code = books.find<std::string>("SELECT code FROM tax_codes WHERE id = ?1", tax_code_id);
    // An id that matches no code passes, so passing is no proof that the code exists.
    require(!code || books.exists("SELECT 1 FROM tax_rates WHERE tax_code_id = ?1 AND effective_from <= ?2",
                                  tax_code_id, date),
            "No GST/HST rate is known on {} for {}.", date, code.value_or(""));
}

} // namespace quorin::gst_hst::tax_codes
