#include "backups/arriving_books.h"

#include <algorithm>
#include <cstring>

namespace quorin::backups {
namespace {

bool is_empty(std::string_view page) {
    return page.front() == '\0' && std::memcmp(page.data(), page.data() + 1, page.size() - 1) == 0;
}

/// SQLite never writes the page that holds this byte of the file.
constexpr std::uint64_t lock_byte = std::uint64_t{1} << 30;

/// The tables of the ledger, which books have had from their first version.
constexpr std::string_view ledger_tables[] = {"company_info",  "accounts",  "journal_entries",
                                              "journal_lines", "tax_codes", "tax_rates"};

/// The kinds of page of a table's b-tree, as the first byte of the page's header says.
constexpr std::uint64_t interior_table_page = 5;
constexpr std::uint64_t leaf_table_page = 13;

/// Reads a page's fields in order. A read past the page's end gives nothing, and leaves the reader not `ok`.
class PageReader {
public:
    PageReader(std::string_view page, std::uint64_t at) : page_(page), at_(std::min<std::uint64_t>(at, page.size())) {
        ok_ = at <= page.size();
    }

    bool ok() const { return ok_; }
    std::uint64_t left() const { return page_.size() - at_; }

    std::string_view take(std::uint64_t count) {
        if (!ok_ || count > left()) {
            ok_ = false;
            return {};
        }
        const auto taken = page_.substr(at_, count);
        at_ += count;
        return taken;
    }

    /// A big-endian number of `width` bytes.
    std::uint64_t number(std::size_t width) {
        std::uint64_t value = 0;
        for (const char byte : take(width)) {
            value = value << 8 | static_cast<unsigned char>(byte);
        }
        return value;
    }

    /// SQLite's variable-length integer: seven bits a byte while the top bit is set, then all eight of a ninth.
    std::uint64_t varint() {
        std::uint64_t value = 0;
        for (int index = 0; index < 8; ++index) {
            const auto byte = number(1);
            value = value << 7 | (byte & 0x7f);
            if (byte < 0x80) {
                return value;
            }
        }
        return value << 8 | number(1);
    }

private:
    std::string_view page_;
    std::uint64_t at_;
    bool ok_;
};

/// How much of a row of `size` bytes a table's leaf page holds itself, the rest going to overflow pages.
std::uint64_t held_on_leaf(std::uint64_t size, std::uint64_t usable_size) {
    const auto most = usable_size - 35;
    if (size <= most) {
        return size;
    }
    const auto least = (usable_size - 12) * 32 / 255 - 23;
    const auto held = least + (size - least) % (usable_size - 4);
    return held <= most ? held : least;
}

/// The text of a record's column of that serial type, or nothing when it holds no text.
std::optional<std::string_view> text_of(PageReader& values, std::uint64_t serial_type) {
    if (serial_type < 13 || serial_type % 2 == 0) {
        return std::nullopt;
    }
    const auto text = values.take((serial_type - 13) / 2);
    return values.ok() ? std::optional{text} : std::nullopt;
}

} // namespace

ArrivingBooks::ArrivingBooks(const IncomingBooks& incoming, std::optional<std::uint64_t> size, std::string_view refusal,
                             Holds holds, Written written)
    : incoming_(incoming), size_(size), refusal_(refusal), holds_(std::move(holds)) {
    if (written == Written::by_vacuum) {
        tables_unnamed_.assign(std::begin(ledger_tables), std::end(ledger_tables));
    }
}

void ArrivingBooks::refuse_them() const {
    refuse("{}", refusal_);
}

void ArrivingBooks::append(std::string_view bytes) {
    waiting_ += bytes;
    if (page_size_ == 0) {
        if (waiting_.size() < header_size && waiting_.size() < size_.value_or(header_size)) {
            return;
        }
        take_header();
    }
    // Whole pages are checked, then written together.
    const auto whole = waiting_.size() - waiting_.size() % page_size_;
    const std::string_view pages{waiting_.data(), whole};
    for (std::size_t at = 0; at < whole; at += page_size_) {
        take_page(pages.substr(at, page_size_));
    }
    if (whole > 0) {
        incoming_.append(pages);
        waiting_.erase(0, whole);
    }
}

void ArrivingBooks::finish() {
    if (page_size_ == 0) {
        take_header();
    }
    if (!tables_unnamed_.empty()) {
        refuse_them();
    }
    incoming_.append(waiting_);
    waiting_.clear();
}

void ArrivingBooks::take_header() {
    const auto page_size = page_size_of(waiting_);
    if (!page_size || (size_ && declared_size(waiting_) != size_)) {
        refuse_them();
    }
    page_size_ = *page_size;
    // SQLite opens no file with less of each page to use.
    usable_size_ = page_size_ - static_cast<unsigned char>(waiting_[20]);
    if (usable_size_ < 480) {
        refuse_them();
    }
    free_pages_ = header_field(waiting_, 36);
}

void ArrivingBooks::take_page(std::string_view page) {
    const auto offset = pages_seen_ * page_size_;
    ++pages_seen_;
    if (!tables_unnamed_.empty()) {
        if (pages_seen_ == 1 || schema_pages_.erase(pages_seen_) > 0) {
            take_schema_page(pages_seen_, page);
        }
        if (!tables_unnamed_.empty() && pages_seen_ >= schema_named_by) {
            refuse_them();
        }
    }
    if (pages_seen_ == 1 || pages_seen_ == lock_byte / page_size_ + 1) {
        return;
    }
    if (!is_empty(page)) {
        ++used_pages_;
        return;
    }
    // Books that say they are all free pages hold nothing.
    if ((!holds_ || !holds_(offset)) && ++empty_pages_ > used_pages_ + std::min(free_pages_, used_pages_)) {
        refuse_them();
    }
}

void ArrivingBooks::take_schema_page(std::uint64_t number, std::string_view page) {
    PageReader header{page, number == 1 ? header_size : 0};
    const auto kind = header.number(1);
    header.take(2); // where its free space starts
    const auto cells = header.number(2);
    header.take(3); // where its cells start, and how many bytes lie between them
    const auto below = [&](std::uint64_t child) {
        // Page 1 comes before the pages that it names. A deeper tree, which no books' schema needs, may name pages
        // already passed, which go unread.
        if (child > number && child <= schema_named_by) {
            schema_pages_.insert(child);
        }
    };
    if (kind == interior_table_page) {
        below(header.number(4));
    } else if (kind != leaf_table_page) {
        refuse_them();
    }
    for (std::uint64_t cell = 0; cell < cells && header.ok(); ++cell) {
        PageReader reader{page, header.number(2)};
        if (kind == interior_table_page) {
            below(reader.number(4));
            continue;
        }
        // The schema's row: its type, name, table, root page and statement, of which the first two matter here.
        const auto size = reader.varint();
        reader.varint(); // its rowid
        const auto row = reader.take(std::min(held_on_leaf(size, usable_size_), reader.left()));
        PageReader types{row, 0};
        const auto types_end = types.varint();
        const auto type_of_type = types.varint();
        const auto type_of_name = types.varint();
        PageReader values{row, types_end};
        const auto type = text_of(values, type_of_type);
        const auto name = text_of(values, type_of_name);
        if (types.ok() && type == "table" && name) {
            std::erase(tables_unnamed_, *name);
        }
    }
}

} // namespace quorin::backups
