#include "commands/dispatch.h"
#include "support/books_test.h"

#include <set>

namespace quorin::test {
namespace {

using commands::Shape;

/// Arguments of the right shape, with one of their texts, counted in order, replaced.
struct Skeleton {
    std::optional<std::size_t> replaced;
    std::string hostile;
    std::size_t texts = 0;
    std::vector<std::string> columns; ///< Of each text, in order.

    json::Value of(const Shape& shape, std::string_view key) {
        using enum Shape::Kind;
        switch (shape.kind) {
        case null:
        case anything:
            return nullptr;
        case boolean:
            return false;
        case number:
            return 1;
        case string: {
            columns.push_back(commands::Arguments::column_of(key));
            // A date is a text too, so that every text reads.
            return texts++ == replaced ? hostile : "2026-01-01";
        }
        case optional:
            return of(shape.parts.front(), key);
        case list:
            return json::Array{of(shape.parts.front(), key)};
        case tuple: {
            json::Array parts;
            for (const auto& part : shape.parts) {
                parts.push_back(of(part, key));
            }
            return parts;
        }
        case closed_set:
            return shape.names.front();
        case record: {
            json::Object members;
            for (std::size_t i = 0; i < shape.parts.size(); ++i) {
                members.push_back({std::string{shape.names[i]}, of(shape.parts[i], shape.names[i])});
            }
            return members;
        }
        }
        return nullptr;
    }

    Arguments arguments(const commands::Table::Command& command) {
        texts = 0;
        columns.clear();
        const auto signature = command.binding.signature().parts;
        Arguments made;
        for (std::size_t i = 0; i < command.keys.size(); ++i) {
            made.emplace_back(command.keys[i], of(signature[i + 1], command.keys[i]));
        }
        return made;
    }
};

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
    const std::string off_the_line[] = {"A\nB", "A\u200bB", "A\u200dB", "A\u2028B", "A\u2029B"};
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
