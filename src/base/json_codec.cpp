/*
 * Reads plain C++ values out of a parsed `Value`, or throws an `AppError` of kind Json that says
 * what was found and what was expected. The readers of single values go through `expect`, which
 * settles the type before the content is used. Records go through `FieldSource`, which is asked
 * for one field after another and keeps its place in an array.
 */
#include "base/json_codec.h"

#include <fmt/format.h>

namespace quorin::json::detail {
namespace {

template <class... Values>
[[noreturn]] void fail(fmt::format_string<Values...> reason, Values&&... values) {
    throw AppError{AppError::Kind::Json, fmt::format(reason, std::forward<Values>(values)...)};
}

/// Never quotes a text, which may be a secret key or a whole file.
std::string describe(const Value& value) {
    if (value.boolean() != nullptr) {
        return fmt::format("boolean `{}`", *value.boolean());
    }
    if (value.integer() != nullptr) {
        return fmt::format("integer `{}`", *value.integer());
    }
    if (value.number() != nullptr) {
        return fmt::format("number `{:.40}`", value.number()->digits);
    }
    return value.string() != nullptr   ? "string"
           : value.array() != nullptr  ? "sequence"
           : value.object() != nullptr ? "map"
                                       : "null";
}

// The reference points into `value`, so it lasts no longer than that value does.
template <class T>
const T& expect(const T* content, const Value& value, std::string_view expected) {
    if (content == nullptr) {
        wrong_type(value, expected);
    }
    return *content;
}

} // namespace

void wrong_type(const Value& found, std::string_view expected) {
    fail("invalid type: {}, expected {}", describe(found), expected);
}

// `found` must hold a string, since its text is quoted; `read` gets here only after `read_string`
// has accepted the value.
void unknown_variant(const Value& found, const std::vector<std::string_view>& expected) {
    fail("unknown variant `{}`, expected one of `{}`", *found.string(), fmt::join(expected, "`, `"));
}

const Array& read_array(const Value& value, std::optional<std::size_t> exact_size) {
    const auto& array = expect(value.array(), value, "a sequence");
    if (exact_size && array.size() != *exact_size) {
        fail("invalid length {}, expected {} elements", array.size(), *exact_size);
    }
    return array;
}

std::int64_t read_integer(const Value& value, std::int64_t least, std::int64_t most, std::string_view expected) {
    const auto integer = expect(value.integer(), value, expected);
    // For an `int`, 3000000000 is refused here as out of range, while 1.5 has already failed in
    // `expect` as the wrong type.
    if (integer < least || integer > most) {
        fail("invalid value: {}, expected {}", describe(value), expected);
    }
    return integer;
}

const std::string& read_string(const Value& value) {
    return expect(value.string(), value, "a string");
}

bool read_boolean(const Value& value) {
    return expect(value.boolean(), value, "a boolean");
}

Date read_date(const Value& value) {
    const auto date = Date::parse(read_string(value));
    if (!date) {
        fail("invalid value: string, expected a date");
    }
    return *date;
}

FieldSource::FieldSource(const Value& value, std::string_view record_name, std::size_t field_count)
    : value_(value), record_name_(record_name), field_count_(field_count) {
    if (value.object() == nullptr && value.array() == nullptr) {
        wrong_type(value, fmt::format("struct {}", record_name));
    }
    // Only a surplus is refused here. A short array may just lack fields that may be absent, which
    // `next` decides: with three fields, the last of them optional, two elements pass and four
    // don't.
    if (value.array() != nullptr && value.array()->size() > field_count) {
        wrong_length();
    }
}

const Value* FieldSource::next(const record::Field& field) {
    // Elements are matched by order alone, so fields must be asked for in declared order, as
    // `for_each_field` does.
    if (const auto* array = value_.array()) {
        if (position_ < array->size()) {
            return &(*array)[position_++];
        }
        if (!field.may_be_absent) {
            wrong_length();
        }
        return nullptr;
    }

    const Value* found = nullptr;
    // The search goes on past a match so that a repeated key is refused. Keys that no field asks
    // for are passed over.
    for (const auto& member : *value_.object()) {
        if (member.key == field.key) {
            if (found != nullptr) {
                fail("duplicate field `{}`", field.key);
            }
            found = &member.value;
        }
    }
    if (found == nullptr && !field.may_be_absent) {
        fail("missing field `{}`", field.key);
    }
    return found;
}

void FieldSource::wrong_length() const {
    fail("invalid length {}, expected struct {} with {} elements", value_.array()->size(), record_name_, field_count_);
}

} // namespace quorin::json::detail
