/*
 * Gathers what is known of the open company into one value, read afresh from the books on each
 * call. The lock date and the setup flag come from the company_info row whose id is 1.
 */
#include "companies/summary.h"

#include "companies/demo_guards.h"

namespace quorin::companies {

CompanySummary current(db::Connection& books, const std::string& file) {
    return {
        .file = file,
        .details = details(books),
        .modules = modules::enabled_modules(books),
        .demo = is_demo(books),
        .locked_through = locked_through(books),
        .setup_done = setup_done(books),
        .accountant_copy = copy_status(books),
    };
}

std::optional<Date> locked_through(db::Connection& books) {
    // A NULL date gives no row, so `find` returns nothing.
    return books.find<Date>("SELECT locked_through FROM company_info WHERE id = 1 AND locked_through IS NOT NULL");
}

bool setup_done(db::Connection& books) {
    return books.one<bool>("SELECT setup_done FROM company_info WHERE id = 1");
}

void finish_setup(db::Connection& books) {
    books.execute("UPDATE company_info SET setup_done = 1 WHERE id = 1");
}

} // namespace quorin::companies
