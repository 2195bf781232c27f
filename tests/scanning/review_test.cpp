#include "payables/bill_saving.h"
#include "scanning/loose_text.h"
#include "scanning_test.h"

namespace quorin::test {
namespace {

using scanning::ExtractedLine;
using ScanReviewTest = ScanningTest;

ExtractedLine taxed(std::string amount) {
    return {.amount = std::move(amount), .gst_hst_applies = true};
}

TEST(LooseText, Amounts) {
    const std::pair<std::string, std::optional<Cents>> cases[] = {
        {"$1,234.56", 1234'56_cents},
        {" (12.50) ", -12'50_cents},
        {"-0.004", 0_cents},
        {"-12.345", -12'35_cents},
        {"12.50-", 12'50_cents},
        {"CAD 5", 5'00_cents},
        {"$-12.50", -12'50_cents},
        {"-$12.50", -12'50_cents},
        {"CAD -5.00", -5'00_cents},
        {"\u221212.50", -12'50_cents},
        {"\u201312.50", -12'50_cents},
        {"$\u2014 12.50", -12'50_cents},
        {"\uFE6312.50", -12'50_cents},
        {"\uFF0D12.50", -12'50_cents},
        {"12.50\u2013", 12'50_cents},
        {"Re-stock 12.50", 12'50_cents},
        {"-Item 12.50", 12'50_cents},
        {"US$ \u201012.50", -12'50_cents},
        {"\u2011$12.50", -12'50_cents},
        {"\u201212.50", -12'50_cents},
        {"\uFE5812.50", -12'50_cents},
        {"\u207B12.50", -12'50_cents},
        {"\u279612.50", -12'50_cents},
        {"\u2212\u00A0$12.50", -12'50_cents},
        {"CAD\u202F\u221212.50", -12'50_cents},
        {"\u2013", {}},
        {"0.00499999999999999999999999999999999", 0_cents},
        {"92233720368547758.07", Cents{INT64_MAX}},
        {"92233720368547758.08", {}},
        {std::string(50, '9'), {}},
        {"N/A", {}},
        {"-.", {}},
        {"1.2345.6", {}},
    };
    for (const auto& [text, amount] : cases) {
        EXPECT_EQ(scanning::parse_amount(text), amount) << text;
    }
}

TEST(LooseText, Names) {
    const std::pair<std::string, std::string> cases[] = {{"Atlantic Supply Co. Ltd.", "atlanticsupplyco"},
                                                         {"ABC Inc.", "abc"},
                                                         {"XY Inc", "xyinc"},
                                                         {"ÉRABLE 24 Ltée", "érable24ltée"}};
    for (const auto& [name, key] : cases) {
        EXPECT_EQ(scanning::name_key(name), key);
    }
}

TEST_F(ScanReviewTest, AVendorIsMatchedByNumberThenByTheProvidersChoiceThenByName) {
    const auto by_name = add_vendor({.name = "Northern Supply Ltd.", .is_active = false});
    const auto chosen = add_vendor({.name = "***"});
    const auto by_number = add_vendor({.name = "NS Holdings", .tax_number = "123456789RT0001"});
    auto printed = invoice();
    const auto match = [&] {
        const auto vendor = review_of(printed).vendor;
        return std::pair{vendor.existing_id.value_or(0), vendor.matched_by.value_or("")};
    };

    printed.vendor.matched_vendor_id = chosen;
    printed.vendor.tax_number = "123 456 789 RT 0002";
    EXPECT_THAT(match(), testing::Pair(by_number, "GST/HST number"));
    printed.vendor.tax_number = "12345678";
    EXPECT_THAT(match(), testing::Pair(chosen, "name"));
    printed.vendor.matched_vendor_id = 99;
    EXPECT_THAT(match(), testing::Pair(by_name, "name"));
    printed.vendor.name = "";
    EXPECT_THAT(match(), testing::Pair(0, ""));
}

TEST_F(ScanReviewTest, ANewVendorIsProposedAsPrinted) {
    auto printed = invoice();
    printed.vendor = {.name = " Nord ", .city = " Truro ", .province = "ns", .phone = " ", .terms_days = 400};
    printed.lines.push_back({.amount = "-500", .account_id = account("6100")});
    const payables::vendors::Vendor expected{.name = "Nord",
                                             .city = "Truro",
                                             .province = "NS",
                                             .default_account_id = account("6100"),
                                             .default_tax_code_id = tax_code("HST-NS"),
                                             .terms_days = 365};
    EXPECT_EQ(json::to_value(review_of(printed).vendor.new_vendor), json::to_value(expected));
    printed.vendor.province = "Nova Scotia";
    EXPECT_EQ(review_of(printed).vendor.new_vendor.province, std::nullopt);
}

TEST_F(ScanReviewTest, DatesThatCannotBeRightAreFilledIn) {
    add_vendor({.name = "Known", .terms_days = 10});
    const struct {
        std::string vendor, date, due;
        bool is_credit;
        std::string expected;
    } cases[] = {
        {"New", " 2026-03-01 ", "2026-03-01", false, "2026-03-01 2026-03-01 0"},
        {"New", "2026-03-01", "2026-02-28", false, "2026-03-01 2026-03-31 0"},
        {"Known", "2026-03-01", "soon", false, "2026-03-01 2026-03-11 0"},
        {"New", "2026-03-01", "2026-04-01", true, "2026-03-01 2026-03-01 0"},
        {"New", "2026-02-30", "", false, "2026-06-15 2026-07-15 1"},
        {"New", "9999-12-25", "", false, "9999-12-25 9999-12-31 0"},
    };
    for (const auto& [vendor, date, due, is_credit, expected] : cases) {
        auto printed = invoice();
        std::tie(printed.vendor.name, printed.invoice_date, printed.due_date) = std::tie(vendor, date, due);
        printed.is_credit_note = is_credit;
        const auto review = review_of(printed);
        EXPECT_EQ(fmt::format("{} {} {}", review.bill_date, review.due_date, review.warnings.size()), expected);
    }
}

TEST_F(ScanReviewTest, LinesFindTheirItemsAndAccounts) {
    add_vendor({.name = "Northern Supply", .default_account_id = account("6100")});
    const auto boots = add_item({.sku = "BT-1", .name = "Boots", .account_id = account("1200"), .is_active = false});
    const auto socks = add_item({.name = "Socks", .is_active = true});
    auto printed = invoice();
    printed.lines = {
        {"Socks", " bt-1 ", "2.5", "10", false, true, socks, account("5000")},
        {"Boots", {}, "-1", "10", false, true, socks, account("5000")},
        {" SOCKS ", {}, {}, "10", false, true, 99, account("2000")},
        {"é" + std::string(150, 'x'), "NEW-1", {}, "10", false, true, {}, 9999},
        {"Boots", "BT-1", {}, "10", false, false, boots, {}},
    };
    const auto summary = [](const scanning::ScanLine& line) {
        return std::tuple{line.existing_item_id.value_or(0), line.item_matched_by.value_or(""), *line.account_id,
                          line.quantity.value_or(-1), line.new_item.has_value()};
    };
    using testing::FieldsAre;

    const auto lines = review_of(printed).lines;
    EXPECT_THAT(summary(lines.at(0)), FieldsAre(boots, "product code", account("1200"), 250, false));
    EXPECT_THAT(summary(lines.at(1)), FieldsAre(socks, "name", account("5000"), -1, false));
    EXPECT_THAT(summary(lines.at(2)), FieldsAre(socks, "name", account("6100"), -1, false));
    EXPECT_THAT(summary(lines.at(3)), FieldsAre(0, "", account("6100"), -1, true));
    EXPECT_THAT(summary(lines.at(4)), FieldsAre(0, "", account("6100"), -1, false));
    EXPECT_EQ(lines.at(3).new_item.value().name, "é" + std::string(119, 'x'));
    EXPECT_EQ(lines.at(3).new_item.value().sku, "NEW-1");

    keep_only({"purchases", "invoice_scanning"});
    EXPECT_THAT(summary(review_of(printed).lines.at(0)), FieldsAre(0, "", account("5000"), 250, false));
}

TEST_F(ScanReviewTest, TheLargestLineTakesUpARoundingDifferenceInTheTax) {
    add_vendor({.name = "Northern Supply", .default_tax_code_id = tax_code("HST-ON")});
    auto printed = invoice();
    printed.lines = {taxed("40"), taxed("40"), taxed("20"), {.amount = "500"}};
    const auto with_tax = [&](std::string tax) {
        printed.gst_hst_total = tax;
        return review_of(printed);
    };
    const auto is_calculated = testing::Field(&scanning::ScanLine::tax_cents, std::nullopt);

    EXPECT_THAT(with_tax("13.00").lines, testing::Each(is_calculated));
    auto review = with_tax("13.03");
    EXPECT_EQ(review.lines[1].tax_cents, 5'23_cents);
    EXPECT_THAT(review.warnings, IsEmpty());
    review = with_tax("13.04");
    EXPECT_THAT(review.lines, testing::Each(is_calculated));
    EXPECT_THAT(review.warnings,
                ElementsAre("The invoice shows $13.04 of GST/HST, but the tax codes work out to $13.00. "
                            "Check the tax code on each line."));

    printed.lines = {taxed("0.01")};
    EXPECT_THAT(with_tax("-0.01").lines, testing::Each(is_calculated));
    printed.lines = {{.amount = "500"}};
    EXPECT_THAT(with_tax("0.01").warnings, SizeIs(1));
}

TEST_F(ScanReviewTest, ADiscountStaysADiscountWhateverItsMinusSign) {
    // After the currency, and as typesetting prints it: the minus sign, the dashes, the small and wide hyphen-minus.
    for (const auto* discount :
         {"$-12.50", "-$12.50", "CAD \u221212.50", "\u201312.50", "\u201412.50", "\uFE6312.50", "\uFF0D12.50",
          "\u201012.50", "\u201112.50", "\u201212.50", "\uFE5812.50", "\u207B12.50", "\u279612.50"}) {
        auto printed = invoice();
        printed.lines.push_back({.description = "Discount", .amount = discount});
        printed.total = "CAD 87.50";
        const auto review = review_of(printed);
        EXPECT_EQ(review.lines.at(1).amount_cents, -12'50_cents) << discount;
        EXPECT_THAT(review.warnings, IsEmpty());
    }
}

TEST_F(ScanReviewTest, ADashInTheWordsBeforeAFigureLeavesItPositive) {
    auto printed = invoice();
    printed.lines.push_back({.description = "Re-stock", .amount = "Re-stock 12.50"});
    printed.total = "CAD 112.50";
    const auto review = review_of(printed);
    EXPECT_EQ(review.lines.at(1).amount_cents, 12'50_cents);
    EXPECT_THAT(review.warnings, IsEmpty());
}

TEST_F(ScanReviewTest, TaxThatCannotBeClaimedBecomesPartOfTheCost) {
    keep_only({"purchases", "invoice_scanning"});
    auto printed = invoice();
    printed.lines = {taxed("10"), taxed("90")};
    printed.lines[1].account_id = account("6100");
    std::tie(printed.gst_hst_total, printed.other_tax_total, printed.total) = std::tuple{"5.00", "7.00", "112.01"};

    const auto review = review_of(printed);
    std::vector<std::tuple<std::string, RowId, Cents>> lines;
    for (const auto& line : review.lines) {
        lines.emplace_back(line.description, *line.account_id, line.amount_cents);
        EXPECT_EQ(line.tax_code_id, std::nullopt);
    }
    EXPECT_EQ(lines, (decltype(lines){{"", account("5000"), 10'00_cents},
                                      {"", account("6100"), 90'00_cents},
                                      {"GST/HST (not claimable)", account("6100"), 5'00_cents},
                                      {"Provincial sales tax", account("6100"), 7'00_cents}}));
    EXPECT_THAT(review.warnings, IsEmpty());
}

TEST_F(ScanReviewTest, WarningsNameWhatToCheck) {
    const payables::bills::BillInput earlier{
        {}, add_vendor({.name = "Northern Supply"}), "inv-7", "2026-01-05", "2026-01-05"};
    call("save_bill", {{"bill", earlier}, {"post", false}});
    auto printed = invoice();
    printed.invoice_number = " INV-7 ";
    printed.currency = "cad";
    printed.is_credit_note = true;
    EXPECT_THAT(review_of(printed).warnings, IsEmpty());

    printed.is_credit_note = false;
    printed.invoice_date.reset();
    printed.lines = {{.amount = "N/A"}, {.amount = "{}.." + test_key}};
    printed.total = "0.02";
    printed.currency = "U\x1b[2JSD";
    EXPECT_THAT(review_of(printed).warnings,
                ElementsAre("The invoice date couldn't be read, so today's date is filled in.",
                            "Line 1: the amount \"N/A\" couldn't be read.",
                            "Line 2: the amount \"{}..…\" couldn't be read.",
                            "No line items could be read. Add them on the bill.",
                            "The lines add up to $0.00 with tax, but the invoice total is $0.02. "
                            "Check for a missed or misread line.",
                            "The invoice is in U[2JSD. Convert the amounts to Canadian dollars before posting.",
                            "INV-7 from Northern Supply has already been entered (dated 2026-01-05)."));

    printed.lines = {{.amount = "92233720368547758.07"}, {.amount = "1"}};
    providers.on("POST ", claude_saying(json::to_text(printed)));
    EXPECT_EQ(refusal("scan_invoice", scanning_of()), "Amounts are too large.");
}

} // namespace
} // namespace quorin::test
