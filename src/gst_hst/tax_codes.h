// The tax codes that document lines carry. Rates are effective-dated, so a document keeps the rate of its day.
#pragma once

#include "db/connection.h"

namespace quorin::gst_hst::tax_codes {

struct TaxCode {
    RowId id;
    std::string code;
    std::string name;
    std::int64_t rate_bp; ///< 0 before the code's first rate.
    bool is_default;      ///< For the company's province.
};
QUORIN_RECORD(TaxCode, id, code, name, rate_bp, is_default)

std::vector<TaxCode> list_for_date(db::Connection& books, const std::string& date);

/// Tax is collected on sales, and paid (as input tax credits) on purchases.
enum class Side { collected, paid };

struct AccountAndRate {
    std::optional<RowId> account_id; ///< Nothing for a code that charges no tax.
    std::int64_t rate_bp;
};

AccountAndRate account_and_rate(db::Connection& books, RowId tax_code_id, Date date, Side side);

/// Refuses a document dated where the tax code has no rate yet: its date is what is wrong, not its line.
void require_rate_known(db::Connection& books, RowId tax_code_id, Date date);

/// The tax on one line of any document.
inline Cents tax_on(Cents amount, std::int64_t rate_bp) {
    return amount.scaled(rate_bp, 10'000, Rounding::half_away_from_zero);
}

} // namespace quorin::gst_hst::tax_codes
