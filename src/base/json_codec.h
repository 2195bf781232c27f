// Records, and everything they are made of, to and from JSON.
#pragma once

#include "base/date.h"
#include "base/json.h"
#include "base/money.h"
#include "base/record.h"
#include "base/text_length.h"

#include <concepts>
#include <limits>
#include <tuple>

namespace quorin::json {

namespace detail {

[[noreturn]] void wrong_type(const Value& found, std::string_view expected);
[[noreturn]] void unknown_variant(const Value& found, const std::vector<std::string_view>& expected);
const Array& read_array(const Value& value, std::optional<std::size_t> exact_size = std::nullopt);
std::int64_t read_integer(const Value& value, std::int64_t least, std::int64_t most, std::string_view expected);
const std::string& read_string(const Value& value);
bool read_boolean(const Value& value);
Date read_date(const Value& value);

/// Hands out a record's values from an object by key, or from an array by position.
class FieldSource {
public:
    FieldSource(const Value& value, std::string_view record_name, std::size_t field_count);
    /// Null when the field is absent and may be.
    const Value* next(const record::Field& field);

private:
    [[noreturn]] void wrong_length() const;

    const Value& value_;
    std::string_view record_name_;
    std::size_t field_count_;
    std::size_t position_ = 0;
};

/// A name or a memo that is too long is refused in words for the user, whatever brought it in. What the books are to
/// keep is held to the whole rule where it comes in.
template <class T>
void require_text_fits(const record::Field& field, const T& member) {
    if constexpr (text::is_text<T>) {
        text::member_holds(field.column, member, [](std::string_view column, std::string_view text) {
            text::require_fits_where_named(column, text);
            return true;
        });
    }
}

} // namespace detail

/// Throws `AppError::Kind::Json` with the reason when the value isn't a `T`; a text too long for its member is
/// refused with a sentence that names it.
template <class T>
void read(const Value& value, T& out) {
    if constexpr (std::same_as<T, Value>) {
        out = value;
    } else if constexpr (std::same_as<T, bool>) {
        out = detail::read_boolean(value);
    } else if constexpr (std::integral<T>) {
        using Limits = std::numeric_limits<T>;
        static_assert(Limits::digits == 63 || sizeof(T) == 4, "Use std::int64_t, int or std::uint32_t.");
        const auto* name = sizeof(T) == 8 ? "i64" : Limits::is_signed ? "i32" : "u32";
        out = static_cast<T>(detail::read_integer(value, Limits::min(), Limits::max(), name));
    } else if constexpr (std::same_as<T, Cents>) {
        std::int64_t count = 0;
        read(value, count);
        out = Cents{count};
    } else if constexpr (std::same_as<T, std::string>) {
        out = detail::read_string(value);
    } else if constexpr (std::same_as<T, Date>) {
        out = detail::read_date(value);
    } else if constexpr (record::Enum<T>) {
        const auto known = from_text<T>(detail::read_string(value));
        if (!known) {
            std::vector<std::string_view> expected;
            for (const auto& enumerator : enumerators<T>) {
                expected.push_back(enumerator.second);
            }
            detail::unknown_variant(value, expected);
        }
        out = *known;
    } else if constexpr (record::is_a<T, std::optional>) {
        value.is_null() ? out.reset() : read(value, out.emplace(typename T::value_type{}));
    } else if constexpr (record::is_list<T>) {
        out.clear();
        for (const auto& item : detail::read_array(value)) {
            read(item, out.emplace_back());
        }
    } else if constexpr (record::Tuple<T> || record::is_fixed_list<T>) {
        auto item = detail::read_array(value, std::tuple_size_v<T>).begin();
        std::apply([&](auto&... parts) { (read(*item++, parts), ...); }, out);
    } else {
        std::size_t field_count = 0;
        record::for_each_field(out, [&](const record::Field&, auto&) { ++field_count; });
        detail::FieldSource source{value, record::name<T>, field_count};
        record::for_each_field(out, [&](const record::Field& field, auto& member) {
            if (const auto* found = source.next(field)) {
                read(*found, member);
                detail::require_text_fits(field, member);
            }
        });
    }
}

template <class T>
T read(const Value& value) {
    T out{};
    read(value, out);
    return out;
}

template <class T>
void write(std::string& out, const T& value) {
    // Every item is followed by a comma, and the closing bracket takes the place of the last one.
    [[maybe_unused]] const auto close = [&](char bracket) {
        out.back() == ',' ? void(out.back() = bracket) : out.push_back(bracket);
    };

    if constexpr (std::same_as<T, Value> || std::same_as<T, Object>) {
        write_value(out, value);
    } else if constexpr (std::same_as<T, std::nullptr_t> || std::same_as<T, std::nullopt_t>) {
        out += "null";
    } else if constexpr (std::same_as<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::integral<T>) {
        write_integer(out, static_cast<std::int64_t>(value));
    } else if constexpr (std::same_as<T, Cents>) {
        write_integer(out, value.count());
    } else if constexpr (std::convertible_to<const T&, std::string_view>) {
        write_string(out, value);
    } else if constexpr (std::same_as<T, Date>) {
        write_string(out, value.iso());
    } else if constexpr (record::Enum<T>) {
        write_string(out, quorin::to_text(value));
    } else if constexpr (record::is_a<T, std::optional>) {
        value ? write(out, *value) : write(out, nullptr);
    } else if constexpr (record::is_list<T> || record::is_fixed_list<T>) {
        out += '[';
        for (const auto& item : value) {
            write(out, item);
            out += ',';
        }
        close(']');
    } else if constexpr (record::Tuple<T>) {
        out += '[';
        std::apply([&](const auto&... parts) { ((write(out, parts), out += ','), ...); }, value);
        close(']');
    } else {
        out += '{';
        record::for_each_field(value, [&](const record::Field& field, const auto& member) {
            out.append(1, '"').append(field.key).append("\":");
            write(out, member);
            out += ',';
        });
        close('}');
    }
}

template <class T>
std::string to_text(const T& value) {
    std::string out;
    write(out, value);
    return out;
}

template <class T>
Value to_value(const T& value) {
    return parse(json::to_text(value));
}

} // namespace quorin::json
