/*
 * Checks which modules a company has on: what holds where no row is stored, and how one command
 * replaces the whole set.
 */
#include "modules/modules.h"
#include "support/books_test.h"

namespace quorin::test {
namespace {

using Modules = BooksTest;

TEST_F(Modules, FallBackOnTheirDefaultsWithoutARow) {
    // Sales tax and purchases have no row, yet are on by default. The unknown 'future' is left
    // out.
    sql().execute_script("DELETE FROM company_modules; INSERT INTO company_modules VALUES ('sales', 1), ('future', 1)");
    EXPECT_EQ(call("current_company")["modules"], R"(["sales_tax", "purchases", "sales"])"_json);
}

TEST_F(Modules, AreSetTogetherAndGateTheirCommands) {
    EXPECT_EQ(refusal("set_modules", {{"modules", json::Array{"held_pay", "nonsense"}}}),
              "Hold Pay for Employees needs Payroll to be turned on.");
    EXPECT_EQ(call("set_modules", {{"modules", json::Array{"held_pay", "payroll", "sales", "sales"}}}),
              R"(["sales", "payroll", "held_pay"])"_json);
    // The set just saved didn't name sales_tax, so it is off.
    EXPECT_EQ(error_of([&] { modules::require_module(sql(), Module::sales_tax); }),
              "GST/HST is turned off for this company. Turn it on in Settings.");
}

} // namespace
} // namespace quorin::test
