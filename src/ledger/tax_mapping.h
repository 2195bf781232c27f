// Where an account goes at tax time: its GIFI code on a corporation's T2, its line on the T2125.
#pragma once

#include "ledger/accounts.h"

namespace quorin::ledger {

/// A total line of the GIFI statements: 2599 total assets, 9368 total expenses and the like. The statements work it
/// out from the lines above it, so an account carrying it would be counted in no line, or shown beside the total.
bool is_gifi_total(std::string_view code);

/// The trimmed code, or nothing for a blank one. Refuses a code outside the range of the account's type, and a total.
std::optional<std::string> check_gifi_code(const std::optional<std::string>& code, AccountType type);

void set_account_gifi(db::Connection& books, RowId account_id, const std::optional<std::string>& code);
/// Without a line the account follows its GIFI code.
void set_account_t2125(db::Connection& books, RowId account_id, const std::optional<std::string>& line);

} // namespace quorin::ledger
