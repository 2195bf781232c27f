#include "commands/dispatch.h"
#include "support/books_test.h"
#include "support/skeleton.h"

#include <set>

namespace quorin::test {
namespace {

/// What the rule lets hold anything: a file's content or path, and a key.
bool carries_anything(const std::string& column) {
    constexpr std::array<std::string_view, 11> files_and_keys{
        "contents",     "data_base64",   "path",    "folder",       "file",     "key",
        "account_list", "trial_balance", "vendors", "unpaid_bills", "employees"};
    return std::ranges::find(files_and_keys, column) != files_and_keys.end();
}

/// The few texts that keep their lines.
bool keeps_lines(const std::string& column) {
    for (const std::string_view word :
         {"memo", "description", "note", "notes", "address", "address_line1", "address_line2", "footer"}) {
        if (column == word || column.ends_with("_" + std::string{word})) {
            return true;
        }
    }
    return false;
}

using StoredTexts = BooksTest;

// The rule went by the names of the fields it knew, so that an invoice number prefix, a SKU, an occupation or an
// accountant's firm took escape sequences and line breaks, and the books then printed and posted them.
TEST_F(StoredTexts, AllComeUnderTheOneRuleInEveryCommand) {
    const std::string hidden[] = {"IN\x1b[31mV-", std::string{"A\0B", 3}, "A\u202eB"};
    const std::string off_the_line[] = {"A\nB",     "A\u200bB", "A\u200dB", "A\u2028B",   "A\u2029B",
                                        "A\u2060B", "\uFEFFA",  "A\u200e",  "A\U000E0041"};
    std::set<std::string> checked;
    for (const auto& [name, command] : commands::command_table().commands()) {
        Skeleton skeleton;
        skeleton.arguments(command);
        const auto columns = skeleton.columns;
        for (std::size_t index = 0; index < columns.size(); ++index) {
            if (carries_anything(columns[index])) {
                continue;
            }
            checked.insert(columns[index]);
            std::vector<std::string> refused{std::begin(hidden), std::end(hidden)};
            if (!keeps_lines(columns[index])) {
                refused.insert(refused.end(), std::begin(off_the_line), std::end(off_the_line));
            }
            for (const auto& text : refused) {
                skeleton.replaced = index;
                skeleton.hostile = text;
                EXPECT_THAT(failure(name, skeleton.arguments(command)), HasSubstr("control characters"))
                    << name << " " << columns[index] << " " << json::to_text(text);
            }
        }
    }
    // Among them, those that the rule once let through.
    for (const char* column : {"number_prefix", "sku", "category", "occupation", "provincial_registry_id", "firm"}) {
        EXPECT_THAT(checked, Contains(column));
    }
}

} // namespace
} // namespace quorin::test
