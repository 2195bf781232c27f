/*
 * Derives a JSON Schema from the Extraction record at compile-time dispatch and reads a provider's
 * answer back into the same record. Because schema_of walks the record's fields, a field added
 * there reaches the schema without a change here. On the way back, read_extraction turns a failed
 * parse or a wrong shape into an empty optional, and parse_answer turns that into one message for
 * the user.
 */
#include "scanning/extraction.h"

#include "base/json_codec.h"
#include "base/text.h"

#include <algorithm>

namespace quorin::scanning {
namespace {

using json::Array;
using json::Object;

Object text_schema(std::string_view key) {
    if (key.ends_with("_date")) {
        return {{"description", "YYYY-MM-DD"}, {"type", "string"}};
    }
    if (key == "province") {
        return {{"description", "Two-letter province or territory code"}, {"type", "string"}};
    }
    return {{"type", "string"}};
}

// An optional or a list hands its key on to its value type, so an optional invoice_date still gets
// the date hint from text_schema.
template <class T>
Object schema_of([[maybe_unused]] std::string_view key) {
    if constexpr (std::same_as<T, std::string>) {
        return text_schema(key);
    } else if constexpr (std::same_as<T, bool>) {
        // Tested ahead of std::integral, which bool satisfies too; the other way round, flags
        // would be described as integers.
        return {{"type", "boolean"}};
    } else if constexpr (std::integral<T>) {
        return {{"type", "integer"}};
    } else if constexpr (record::is_a<T, std::optional>) {
        // The value comes first and null second; nullable_inner relies on these positions.
        return {{"anyOf", Array{schema_of<typename T::value_type>(key), Object{{"type", "null"}}}}};
    } else if constexpr (record::is_list<T>) {
        return {{"items", schema_of<typename T::value_type>(key)}, {"type", "array"}};
    } else {
        Object properties;
        Array names;
        const T sample{};
        record::for_each_field(sample, [&]<class Member>(const record::Field& field, const Member&) {
            properties.push_back({std::string{field.key}, schema_of<Member>(field.key)});
            names.emplace_back(field.key);
        });
        // Only the properties are sorted. The required names keep the order in which the fields
        // were visited, and Gemini's propertyOrdering is taken from them.
        return {{"additionalProperties", false},
                {"properties", sorted(properties)},
                {"required", names},
                {"type", "object"}};
    }
}

std::optional<Extraction> read_extraction(std::string_view text) {
    try {
        const auto document = json::parse(text);
        auto extraction = json::read<Extraction>(document);
        // The record reader would also take a list of values, which the schema doesn't allow.
        const auto is_object = [](const json::Value& value) { return value.object() != nullptr; };
        // Dereferencing the array counts on the read above having accepted lines as a list, so
        // this check has to come after it.
        if (is_object(document["vendor"]) && std::ranges::all_of(*document["lines"].array(), is_object)) {
            return extraction;
        }
        return std::nullopt;
    } catch (const AppError&) {
        return std::nullopt;
    }
}

} // namespace

json::Value extraction_schema() {
    return schema_of<Extraction>("");
}

// The result points into the given schema and is valid only as long as that is.
const json::Value* nullable_inner(const json::Value& schema) {
    const auto& choices = schema["anyOf"];
    return choices[1]["type"] == "null" ? &choices[0] : nullptr;
}

Object sorted(Object members) {
    std::ranges::sort(members, {}, &json::Member::key);
    return members;
}

Extraction parse_answer(std::string_view answer, std::string_view provider_name) {
    return required(read_extraction(text::trim(answer)),
                    "{}'s answer couldn't be understood. Try scanning the invoice again.", provider_name);
}

} // namespace quorin::scanning
