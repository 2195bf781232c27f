// Everything the front end keeps about the open company.
#pragma once

#include "companies/copy_mode.h"
#include "companies/details.h"
#include "modules/modules.h"

namespace quorin::companies {

struct CompanySummary {
    std::string file;
    Flattened<CompanyDetails> details;
    std::vector<Module> modules;
    bool demo;
    std::optional<Date> locked_through;
    bool setup_done;
    std::optional<AccountantCopyStatus> accountant_copy;
};
QUORIN_RECORD(CompanySummary, file, details, modules, demo, locked_through, setup_done, accountant_copy)

CompanySummary current(db::Connection& books, const std::string& file);

/// The last day of the locked period, if any. The ledger sets and enforces it.
std::optional<Date> locked_through(db::Connection& books);

/// Whether the first-run questions have been answered or skipped.
bool setup_done(db::Connection& books);
void finish_setup(db::Connection& books);

} // namespace quorin::companies
