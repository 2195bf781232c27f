/*
 * Reads the demo flag from company_info and refuses, in words for the user, what the demo doesn't
 * take.
 */
#include "companies/demo_guards.h"

namespace quorin::companies {

bool is_demo(db::Connection& books) {
    // Books without a company row yet count as real.
    return books.find<bool>("SELECT is_demo FROM company_info WHERE id = 1").value_or(false);
}

void refuse_in_demo(db::Connection& books, std::string_view operation) {
    require(!is_demo(books), "{} isn't available in the demo.", operation);
}

bool is_stripe_test_key(std::string_view key) {
    return key.find("_test_") != std::string_view::npos;
}

void check_stripe_key(db::Connection& books, std::string_view key) {
    // A test key passes in any books, without a query.
    require(is_stripe_test_key(key) || !is_demo(books),
            "The demo only accepts Stripe test keys (rk_test_… or sk_test_…).");
}

} // namespace quorin::companies
