// The books as a corporation files them with its T2: Schedules 100 and 125 of the General Index of Financial
// Information.
#pragma once

#include "reports/tax_lines.h"

namespace quorin::reports {

struct GifiStatements {
    Date from;
    Date to;
    std::vector<TaxLine> balance_sheet;
    std::vector<TaxLine> retained_earnings;
    std::vector<TaxLine> income_statement;
    std::vector<AccountAmount> unmapped; ///< Without a code, and so in no line or total.
    Cents ledger_net_income_cents;
};
QUORIN_RECORD(GifiStatements, from, to, balance_sheet, retained_earnings, income_statement, unmapped,
              ledger_net_income_cents)

GifiStatements gifi_statements(db::Connection& books, const std::string& from, const std::string& to);

} // namespace quorin::reports
