#include "accountant/changes_file.h"

#include "base/json_codec.h"
#include "base/text.h"
#include "base/text_length.h"
#include "formats/read_error.h"
#include "platform/digest.h"

#include <algorithm>

namespace quorin::accountant {
namespace {

constexpr std::string_view utf8_byte_order_mark = "\xEF\xBB\xBF";

/// Room for about 100,000 entries.
constexpr std::size_t largest_file = std::size_t{64} << 20;

[[noreturn]] void refuse_as_foreign() {
    refuse("That file isn't changes from an accountant. Ask your accountant to send it again.");
}

std::string read_text(const Path& path, std::string& digest) {
    try {
        auto contents = platform::read_file(path, largest_file);
        digest = platform::digest_of(contents);
        // Some editors begin a UTF-8 file with a byte-order mark when they save it.
        if (contents.starts_with(utf8_byte_order_mark)) {
            contents.erase(0, utf8_byte_order_mark.size());
        }
        if (!text::is_valid_utf8(contents)) {
            formats::fail("the file isn't UTF-8 text");
        }
        return contents;
    } catch (const AppError& error) {
        // The system's own sentences, which carry its error's number, name the file already.
        if (error.kind() == AppError::Kind::Io && error.code() != 0) {
            throw;
        }
        refuse("Couldn't read {}: {}", path.native(), error.text());
    }
}

bool is_newer(const json::Value& version) {
    if (const auto* beyond_64_bits = version.number()) {
        return std::ranges::all_of(beyond_64_bits->digits, text::is_digit);
    }
    return version.integer() != nullptr && *version.integer() > changes_version;
}

/// Like `json::read`, but by this format's rules: a record is always an object, and the last of a repeated key counts.
template <class T>
void read_part(const json::Value& value, T& out) {
    if constexpr (record::Record<T>) {
        if (value.object() == nullptr) {
            refuse_as_foreign();
        }
        // A missing key is null, which only an optional member takes.
        record::for_each_field(out,
                               [&](const record::Field& field, auto& member) { read_part(value[field.key], member); });
    } else if constexpr (record::is_list<T>) {
        if (value.array() == nullptr) {
            refuse_as_foreign();
        }
        for (const auto& item : *value.array()) {
            read_part(item, out.emplace_back());
        }
    } else {
        json::read(value, out);
    }
}

} // namespace

void write_changes(const Path& path, const ChangesFile& changes) {
    platform::replace_file(path, json::to_pretty_text(json::to_value(changes)));
}

ChangesFile read_changes(const Path& path) {
    std::string digest;
    return read_changes(path, digest);
}

ChangesFile read_changes(const Path& path, std::string& digest) {
    const auto document = json::try_parse(read_text(path, digest)).value_or(nullptr);
    if (document["format"] != changes_format) {
        refuse_as_foreign();
    }
    require(
        !is_newer(document["version"]),
        "Your accountant used a newer version of Quorin Accounting. Update the program, then bring the changes in.");
    try {
        ChangesFile changes;
        read_part(document, changes);
        if (!text::all_fit(changes) || !text::all_clean(changes)) {
            refuse_as_foreign();
        }
        return changes;
    } catch (const AppError&) {
        refuse_as_foreign();
    }
}

} // namespace quorin::accountant
