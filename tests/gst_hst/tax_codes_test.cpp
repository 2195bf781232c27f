/*
 * Checks which rate and account a tax code yields on a given day, and which code is the default
 * for the company's province.
 */
#include "gst_hst/tax_codes.h"
#include "support/books_test.h"

namespace quorin::test {
namespace {

using namespace gst_hst::tax_codes;

class TaxCodes : public BooksTest {
protected:
    TaxCode default_on(std::string_view date) {
        const auto codes = call<std::vector<TaxCode>>("list_tax_codes", {{"date", date}});
        return *std::ranges::find(codes, true, &TaxCode::is_default);
    }
};

TEST_F(TaxCodes, CarryTheRateOfTheirDay) {
    // Rates are in basis points: 1500 is 15%, and the new rate applies from its first day, 1
    // April.
    EXPECT_EQ(default_on("2025-03-31").rate_bp, 1500);
    EXPECT_EQ(default_on("2025-04-01").rate_bp, 1400);
    EXPECT_EQ(default_on("2010-06-30").rate_bp, 0);
    EXPECT_EQ(refusal("list_tax_codes", {{"date", "2025-02-30"}}), "Enter a valid date (YYYY-MM-DD).");

    EXPECT_EQ(account_and_rate(sql(), tax_code("HST-NS"), {2025, 3, 31}, Side::paid).rate_bp, 1500);
    EXPECT_EQ(account_and_rate(sql(), tax_code("HST-ON"), {2026, 1, 1}, Side::paid).account_id, account("2110"));
    // An exempt code has no account to post to; that is an empty result, not an error.
    EXPECT_EQ(account_and_rate(sql(), tax_code("EXEMPT"), {2026, 1, 1}, Side::collected).account_id, std::nullopt);
    EXPECT_EQ(error_of([&] { account_and_rate(sql(), tax_code("GST"), {2007, 12, 31}, Side::paid); }),
              "GST has no rate in effect on 2007-12-31.");
}

TEST_F(TaxCodes, DefaultByProvince) {
    for (const auto& [province, code] : {std::pair{"ON", "HST-ON"}, {"PE", "HST-15"}, {"QC", "GST"}}) {
        // Set straight in the database, so the next listing has to read the province afresh.
        sql().execute("UPDATE company_info SET province = ?1", province);
        EXPECT_EQ(default_on("2026-01-01").code, code);
    }
}

} // namespace
} // namespace quorin::test
