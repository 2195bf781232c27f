/*
 * Parses a whole JSON text into a `Value`, or throws an `AppError` that says where and why reading
 * stopped. The parser calls `Builder` as it meets each piece; finished values and keys wait on two
 * stacks until the end of their array or object gathers them up. When parsing fails, the text is
 * looked through again for two causes that get a sentence of their own.
 */
#include "base/error.h"
#include "base/json.h"
#include "base/text.h"

#include <boost/json/basic_parser_impl.hpp>

#include <algorithm>
#include <utility>

namespace quorin::json {
namespace {

/// Builds a `Value` from the events of Boost's parser, whose own document drops repeated keys and rounds numbers.
class Builder {
public:
    using Error = boost::json::error_code;
    using Text = boost::json::string_view;

    // -1 becomes the largest `std::size_t`, so these four set no practical limit.
    static constexpr std::size_t max_object_size = -1;
    static constexpr std::size_t max_array_size = -1;
    static constexpr std::size_t max_key_size = -1;
    static constexpr std::size_t max_string_size = -1;

    // Call it once, after a complete parse, when the document is the one value left on the stack.
    Value take_document() { return std::move(values_.back()); }

    bool on_array_end(std::size_t size, Error&) {
        // The array's own elements are the last `size` values. For [1,[2,3]] the stack holds 1, 2,
        // 3; the inner end folds the last two into one, and the outer end then finds its two
        // elements.
        const auto first = values_.end() - static_cast<std::ptrdiff_t>(size);
        Array array{std::make_move_iterator(first), std::make_move_iterator(values_.end())};
        values_.erase(first, values_.end());
        return push(std::move(array));
    }

    bool on_object_end(std::size_t size, Error&) {
        Object object(size);
        // Filled from the back, because the last member is on top of both stacks. Members keep
        // their order in the text, and repeated keys stay, so that `FieldSource::next` can refuse
        // them.
        for (auto member = object.rbegin(); member != object.rend(); ++member) {
            *member = {std::move(keys_.back()), std::move(values_.back())};
            keys_.pop_back();
            values_.pop_back();
        }
        return push(std::move(object));
    }

    bool on_key(Text last, std::size_t, Error&) {
        keys_.push_back(whole(last));
        return true;
    }
    bool on_int64(std::int64_t integer, Text, Error&) {
        // Digits that `on_number_part` kept aren't needed here, but left in place they would run
        // into the next key, string or number.
        pending_.clear();
        return push(integer);
    }
    bool on_string(Text last, std::size_t, Error&) { return push(whole(last)); }
    // An integer too large for `std::int64_t`, such as 9223372036854775808, is kept as its digits,
    // as are fractions.
    bool on_uint64(std::uint64_t, Text last, Error&) { return push(Number{whole(last)}); }
    bool on_double(double, Text last, Error&) { return push(Number{whole(last)}); }
    bool on_bool(bool boolean, Error&) { return push(boolean); }
    bool on_null(Error&) { return push(nullptr); }

    bool on_key_part(Text part, std::size_t, Error&) { return keep(part); }
    bool on_string_part(Text part, std::size_t, Error&) { return keep(part); }
    bool on_number_part(Text part, Error&) { return keep(part); }

    static bool on_document_begin(Error&) { return true; }
    static bool on_document_end(Error&) { return true; }
    static bool on_array_begin(Error&) { return true; }
    static bool on_object_begin(Error&) { return true; }
    static bool on_comment_part(Text, Error&) { return true; }
    static bool on_comment(Text, Error&) { return true; }

private:
    bool push(Value value) {
        values_.push_back(std::move(value));
        return true;
    }
    bool keep(Text part) {
        pending_.append(part.data(), part.size());
        return true;
    }
    // Joins the kept parts to the last one and leaves `pending_` empty for the next text.
    std::string whole(Text last) {
        keep(last);
        return std::exchange(pending_, {});
    }

    std::vector<Value> values_;
    std::vector<std::string> keys_;
    std::string pending_;
};

/// Whether an escape such as \ud83d stands for half of a character without its other half.
bool has_lone_surrogate(std::string_view text) {
    const auto escaped_at = [&](std::size_t at) -> std::optional<unsigned> {
        if (at + 6 > text.size() || text.substr(at, 2) != "\\u") {
            return std::nullopt;
        }
        unsigned value = 0;
        for (const char c : text.substr(at + 2, 4)) {
            // Setting bit 0x20 turns A to F into a to f and leaves 0 to 9 as they are.
            const auto digit = std::string_view{"0123456789abcdef"}.find(static_cast<char>(c | 0x20));
            if (digit == std::string_view::npos) {
                return std::nullopt;
            }
            value = value * 16 + static_cast<unsigned>(digit);
        }
        return value;
    };
    for (auto at = text.find("\\u"); at != std::string_view::npos; at = text.find("\\u", at + 1)) {
        const auto unit = escaped_at(at);
        if (!unit || *unit < 0xD800 || *unit > 0xDFFF) {
            continue;
        }
        const auto next = escaped_at(at + 6);
        // A second half that comes first is alone, and so is a first half without a second right
        // after it.
        if (*unit > 0xDBFF || !next || *next < 0xDC00 || *next > 0xDFFF) {
            return true;
        }
        at += 6;
    }
    return false;
}

} // namespace

Value parse(std::string_view text) {
    boost::json::parse_options options;
    options.max_depth = 128;
    boost::json::basic_parser<Builder> parser{options};
    boost::json::error_code error;
    const auto read = text.substr(0, parser.write_some(false, text.data(), text.size(), error));
    // The parser can stop without an error before the end, as in "1 2", which is refused below as
    // trailing characters.
    if (!error && read.size() == text.size()) {
        return parser.handler().take_document();
    }
    // Half of a character, as a pasted text can hold, and bytes that are no character, in words for the user.
    if (error && has_lone_surrogate(text)) {
        throw AppError{AppError::Kind::Json, "A text holds half of a character (a lone surrogate), so it can't be "
                                             "read. Type or paste the text again."};
    }
    if (error && !text::is_valid_utf8(text)) {
        throw AppError{AppError::Kind::Json, "A text holds bytes that are no UTF-8 character, so it can't be read. "
                                             "Send it again as UTF-8."};
    }
    const auto line = std::ranges::count(read, '\n') + 1;
    // Without a line break, `rfind` gives `npos` and adding 1 wraps to 0, so the first line needs
    // no special case. The column counts bytes: after a line break and two spaces it is 3.
    const auto column = read.size() - (read.rfind('\n') + 1) + 1;
    const auto fault = error ? error.message() : "trailing characters";
    throw AppError{AppError::Kind::Json, fmt::format("{} at line {} column {}", fault, line, column)};
}

// A JSON null still gives a `Value`; only a text that `parse` refuses gives `nullopt`.
std::optional<Value> try_parse(std::string_view text) {
    try {
        return parse(text);
    } catch (const AppError&) {
        return std::nullopt;
    }
}

} // namespace quorin::json
