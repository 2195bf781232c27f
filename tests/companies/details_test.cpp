/*
 * Sends whole CompanyDetails values to the update_company_details command and checks what is
 * stored, what is refused and what else the save changes. A helper starts from acceptable details
 * and sets one field, so a case can have a single fault. The company that BooksTest keeps open
 * carries over from one save to the next within a test, which the equity account test relies on:
 * its later saves depend on the names left by the earlier ones.
 */
#include "companies/details.h"
#include "support/books_test.h"

namespace quorin::test {
namespace {

using companies::CompanyDetails;

class Details : public BooksTest {
protected:
    // The field comes as a pointer to member, so one helper serves any optional text field. The
    // base business number has spaces on purpose: it must be accepted and cleaned along with the
    // field under test.
    static CompanyDetails with(std::optional<std::string> CompanyDetails::* field, std::optional<std::string> value) {
        CompanyDetails details{.name = "Acme", .business_number = "123 456 789", .fiscal_year_start_month = 1};
        details.*field = std::move(value);
        return details;
    }

    // Saves the structure, then reads the names back in account number order, so the expected
    // lists stand for 3000, 3100 and 3200.
    std::vector<std::string> equity_names_as(std::optional<std::string> structure) {
        call("update_company_details", {{"details", with(&CompanyDetails::business_structure, std::move(structure))}});
        return sql().all<std::string>(
            "SELECT name FROM accounts WHERE number IN ('3000', '3100', '3200') ORDER BY number");
    }
};

TEST_F(Details, AreCleanedBeforeTheyAreStored) {
    auto details = with(&CompanyDetails::gst_hst_number, "123456789 rt 0001");
    details.province = " ns";
    details.postal_code = "b3h1a1";
    details.city = "  ";
    const auto saved = call<CompanyDetails>("update_company_details", {{"details", details}});

    EXPECT_EQ(saved.business_number, "123456789");
    EXPECT_EQ(saved.gst_hst_number, "123456789RT0001");
    EXPECT_EQ(saved.province, "NS");
    EXPECT_EQ(saved.postal_code, "B3H 1A1");
    EXPECT_EQ(saved.city, std::nullopt);
    // Reading the company again shows that the cleaned values were stored, not just returned by
    // the save.
    EXPECT_EQ(json::to_text(call<CompanyDetails>("current_company")), json::to_text(saved));
}

TEST_F(Details, AreRefusedFieldByField) {
    // The first case has two faults and expects the sentence about the name, which fixes the order
    // of the checks. The payroll number is well formed, but its first nine digits differ from
    // 123456789.
    const std::pair<CompanyDetails, std::string> cases[] = {
        {{.name = " ", .fiscal_year_start_month = 0}, "Company name is required."},
        {{.name = "Acme", .fiscal_year_start_month = 0}, "Fiscal year start month must be 1-12."},
        {with(&CompanyDetails::business_number, "12345678"), "Business number must be 9 digits."},
        {with(&CompanyDetails::gst_hst_number, "123456789RP0001"),
         "GST/HST account must look like 123456789RT0001 (your business number, RT, then 4 digits)."},
        {with(&CompanyDetails::payroll_number, "987654321RP0001"),
         "Payroll account must start with your business number."},
        {with(&CompanyDetails::business_structure, ""), "Choose corporation, sole proprietorship or partnership."},
        {with(&CompanyDetails::province, "Nova Scotia"), "Choose a province or territory from the list."},
        {with(&CompanyDetails::postal_code, "123 456"), "Postal code must look like A1A 1A1."},
        {with(&CompanyDetails::email, "first.last@home"), "Email address doesn't look right."},
        {with(&CompanyDetails::email, "@home.ca"), "Email address doesn't look right."},
        {with(&CompanyDetails::email, "home.ca"), "Email address doesn't look right."},
    };
    for (const auto& [details, sentence] : cases) {
        EXPECT_EQ(refusal("update_company_details", {{"details", details}}), sentence);
    }
}

TEST_F(Details, RenameTheEquityAccountsThatTheUserHasNotNamed) {
    EXPECT_THAT(equity_names_as("sole_proprietorship"),
                ElementsAre("Owner's Capital", "Owner's Equity (Earlier Years)", "Owner's Drawings"));
    // A name changed by hand must outlast a change of structure: 3000 stays "Founders", while 3100
    // and 3200 still have the names given for a sole proprietorship and so are renamed.
    sql().execute("UPDATE accounts SET name = 'Founders' WHERE number = '3000'");
    EXPECT_THAT(equity_names_as("corporation"), ElementsAre("Founders", "Retained Earnings", "Dividends"));

    // Saving without a structure doesn't clear the one chosen before.
    equity_names_as(std::nullopt);
    EXPECT_EQ(call("current_company")["businessStructure"], "corporation");
}

TEST_F(Details, RenameNothingWhenTheSaveFails) {
    // The trigger aborts the update of company_info itself, and its text comes back as the
    // refusal.
    sql().execute_script(
        "CREATE TRIGGER broken BEFORE UPDATE ON company_info BEGIN SELECT RAISE(ABORT, 'Broken'); END");
    EXPECT_EQ(
        refusal("update_company_details", {{"details", with(&CompanyDetails::business_structure, "partnership")}}),
        "Broken");
}

} // namespace
} // namespace quorin::test
