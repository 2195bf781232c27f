/*
 * Stores a JSON value in a variant and writes it back as text. One recursive `write` serves both
 * the compact and the indented form, told apart by whether it is given a depth. Look-ups that find
 * nothing return a reference to one shared null, which lets them be chained without checks.
 */
#include "base/json.h"

#include "base/text.h"

#include <fmt/format.h>

#include <algorithm>

namespace quorin::json {

// The constructors, assignments and destructor are defined here because `Object` is a vector of
// `Member`, which is still incomplete inside the class `Value`.
Value::Value() = default;
Value::Value(std::nullptr_t) {}
Value::Value(bool boolean) : data_(boolean) {}
Value::Value(int integer) : data_(std::int64_t{integer}) {}
Value::Value(std::int64_t integer) : data_(integer) {}
Value::Value(Number number) : data_(std::move(number)) {}
// Without this overload a literal would become a `bool`, since the built-in pointer conversion
// ranks above one to `std::string`.
Value::Value(const char* text) : data_(std::string{text}) {}
Value::Value(std::string_view text) : data_(std::string{text}) {}
Value::Value(std::string text) : data_(std::move(text)) {}
Value::Value(Array array) : data_(std::move(array)) {}
Value::Value(Object object) : data_(std::move(object)) {}
Value::Value(const Value&) = default;
Value::Value(Value&&) noexcept = default;
Value& Value::operator=(const Value&) = default;
Value& Value::operator=(Value&&) noexcept = default;
Value::~Value() = default;
bool Value::operator==(const Value&) const = default;

namespace {

const Value null_value;

/// `indent` is the depth of the value, or nothing for compact text.
void write(std::string& out, const Value& value, std::optional<std::size_t> indent) {
    // Items stand two spaces deeper than their brackets. With depth 0, {"a":[1]} puts the key at
    // 2, the 1 at 4, the "]" at 2 and the "}" at 0.
    const auto inner = indent ? std::optional{*indent + 2} : std::nullopt;
    const auto break_line = [&](std::optional<std::size_t> depth) {
        if (depth) {
            out.append(1, '\n').append(*depth, ' ');
        }
    };
    const auto write_items = [&](char open, const auto& items, char close, auto write_item) {
        out += open;
        for (const auto& item : items) {
            // The first item is known by its address, so the comma goes before each later one and
            // none trails.
            out += &item == items.data() ? "" : ",";
            break_line(inner);
            write_item(item);
        }
        // An empty list or object stays on one line, as "[]" or "{}".
        break_line(items.empty() ? std::nullopt : indent);
        out += close;
    };

    if (const auto* array = value.array()) {
        write_items('[', *array, ']', [&](const Value& item) { write(out, item, inner); });
    } else if (const auto* object = value.object()) {
        write_items('{', *object, '}', [&](const Member& member) {
            write_string(out, member.key);
            out += indent ? ": " : ":";
            write(out, member.value, inner);
        });
    } else if (const auto* string = value.string()) {
        write_string(out, *string);
    } else if (const auto* integer = value.integer()) {
        write_integer(out, *integer);
    } else if (const auto* number = value.number()) {
        out += number->digits;
    } else if (const auto* boolean = value.boolean()) {
        out += *boolean ? "true" : "false";
    } else {
        out += "null";
    }
}

bool needs_escape(char c) {
    // The cast matters where `char` is signed: bytes from 0x80 up would be negative there and pass
    // for control characters.
    return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
}

bool is_plain(char c) {
    return !needs_escape(c) && static_cast<unsigned char>(c) < 0x80;
}

void write_escaped(std::string& out, char c) {
    constexpr std::string_view short_forms = "\"\\\b\f\n\r\t";
    if (const auto index = short_forms.find(c); index != std::string_view::npos) {
        // The two strings run in parallel: a line feed is at index 4 of the first, and index 4 of
        // the second is "n".
        out += {'\\', "\"\\bfnrt"[index]};
    } else {
        out += fmt::format("\\u{:04x}", static_cast<int>(c));
    }
}

} // namespace

const Value* Value::find(std::string_view key) const {
    const auto* members = object();
    if (members == nullptr) {
        return nullptr;
    }
    const auto found = std::find_if(members->rbegin(), members->rend(), [&](const Member& m) { return m.key == key; });
    return found == members->rend() ? nullptr : &found->value;
}

// The reference points into this value or to the shared null, so it mustn't outlive this value or
// a change to it.
const Value& Value::operator[](std::string_view key) const {
    const auto* found = find(key);
    return found != nullptr ? *found : null_value;
}

const Value& Value::operator[](std::size_t index) const {
    const auto* items = array();
    return items != nullptr && index < items->size() ? (*items)[index] : null_value;
}

void write_value(std::string& out, const Value& value) {
    write(out, value, std::nullopt);
}

void write_string(std::string& out, std::string_view text) {
    out += '"';
    // Plain ASCII with nothing to escape is valid UTF-8 already, so it is copied whole without the
    // repair below.
    if (std::ranges::all_of(text, [](char c) { return is_plain(c); })) {
        out += text;
    } else {
        for (const char c : text::to_valid_utf8(text)) {
            // Bytes of multi-byte characters go out as they are; only quotes, backslashes and
            // control characters are escaped.
            needs_escape(c) ? write_escaped(out, c) : out.push_back(c);
        }
    }
    out += '"';
}

void write_integer(std::string& out, std::int64_t integer) {
    const fmt::format_int digits{integer};
    out.append(digits.data(), digits.size());
}

std::string to_pretty_text(const Value& value) {
    std::string out;
    // Depth 0 turns indentation on; it isn't the same as no depth, which `write_value` passes for
    // compact text.
    write(out, value, 0);
    return out;
}

} // namespace quorin::json
