// A JSON document in memory. Unlike a map it keeps key order, repeated keys and the exact digits of numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quorin::json {

class Value;
struct Member;
using Array = std::vector<Value>;
using Object = std::vector<Member>;

/// A number that isn't a 64-bit integer, as it was written. Money never passes through a `double`.
struct Number {
    std::string digits;
    bool operator==(const Number&) const = default;
};

class Value {
public:
    // Implicit, so that documents can be written out: Object{{"role", "user"}, {"parts", Array{1, 2}}}.
    // NOLINTBEGIN(google-explicit-constructor)
    Value();
    Value(std::nullptr_t);
    Value(bool boolean);
    Value(int integer);
    Value(std::int64_t integer);
    Value(Number number);
    Value(const char* text);
    Value(std::string_view text);
    Value(std::string text);
    Value(Array array);
    Value(Object object);
    // NOLINTEND(google-explicit-constructor)
    Value(const Value&);
    Value(Value&&) noexcept;
    Value& operator=(const Value&);
    Value& operator=(Value&&) noexcept;
    ~Value();

    bool is_null() const { return data_.index() == 0; }
    // Each of these is null when the value is of another kind.
    const bool* boolean() const { return std::get_if<bool>(&data_); }
    const std::int64_t* integer() const { return std::get_if<std::int64_t>(&data_); }
    const Number* number() const { return std::get_if<Number>(&data_); }
    const std::string* string() const { return std::get_if<std::string>(&data_); }
    const Array* array() const { return std::get_if<Array>(&data_); }
    const Object* object() const { return std::get_if<Object>(&data_); }

    /// The last member with this key; null when there is none, or when this isn't an object.
    const Value* find(std::string_view key) const;
    /// JSON null for anything that isn't there, so that look-ups chain: reply["error"]["message"].
    const Value& operator[](std::string_view key) const;
    const Value& operator[](std::size_t index) const;

    bool operator==(const Value&) const;

private:
    std::variant<std::monostate, bool, std::int64_t, Number, std::string, Array, Object> data_;
};

struct Member {
    std::string key;
    Value value;
    bool operator==(const Member&) const = default;
};

/// Throws `AppError::Kind::Json`, naming the line and column.
Value parse(std::string_view text);
std::optional<Value> try_parse(std::string_view text);

void write_value(std::string& out, const Value& value);
/// Ill-formed UTF-8, which a foreign file can hold, is written as U+FFFD.
void write_string(std::string& out, std::string_view text);
void write_integer(std::string& out, std::int64_t integer);
/// A line for each member, indented by two spaces, with no line break at the end.
std::string to_pretty_text(const Value& value);

} // namespace quorin::json
