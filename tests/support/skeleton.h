// Arguments of the right shape for any command, with one of their texts or numbers replaced.
#pragma once

#include "commands/table.h"
#include "support/app.h"

namespace quorin::test {

using commands::Shape;

/// Arguments of the right shape, with one of their texts, counted in order, replaced.
struct Skeleton {
    std::optional<std::size_t> replaced;
    std::string hostile;
    std::size_t texts = 0;
    std::vector<std::string> columns; ///< Of each text, in order.
    /// The same for numbers, each under its key.
    std::optional<std::size_t> replaced_number;
    std::int64_t large = 0;
    std::size_t numbers = 0;
    std::vector<std::string> number_keys;

    json::Value of(const Shape& shape, std::string_view key) {
        using enum Shape::Kind;
        switch (shape.kind) {
        case null:
        case anything:
            return nullptr;
        case boolean:
            return false;
        case number:
            number_keys.emplace_back(key);
            return numbers++ == replaced_number ? large : 1;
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
        numbers = 0;
        number_keys.clear();
        const auto signature = command.binding.signature().parts;
        Arguments made;
        for (std::size_t i = 0; i < command.keys.size(); ++i) {
            made.emplace_back(command.keys[i], of(signature[i + 1], command.keys[i]));
        }
        return made;
    }
};

} // namespace quorin::test
