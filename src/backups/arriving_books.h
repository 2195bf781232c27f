// Books that arrive as a stream of bytes, unpacked from an archive or copied from a file chosen elsewhere.
#pragma once

#include "backups/incoming_books.h"

#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace quorin::backups {

/// How the books were written, which says how soon their pages show them to be ours.
enum class Written {
    /// By SQLite as the books were kept, or by a hand that copied them: their schema may be on any page.
    anyhow,
    /// By `VACUUM INTO`, as a package's copy is: the schema names the books' tables before any row is written.
    by_vacuum,
};

/// VACUUM makes each table and index, each with an empty root page, before it copies a row. So until the first row,
/// the pages of books that it writes are page 1, the schema's other pages and the root pages; and the first tables
/// that books of ours made, those of the ledger, are on the schema's first leaf, which follows the root pages of the
/// tables and indexes that page 1 held before it filled (page 14, in books of every version that sends packages).
/// New books, which hold every table and index and no rows, take 124 pages: a rebuilt table would be named among
/// them. Books written by VACUUM name the ledger's tables by this page, with room for as many tables again.
inline constexpr std::uint64_t schema_named_by = 256;

/// Writes the bytes into `incoming` a page at a time, each only once it is seen to be a page that books can hold.
///
/// The SQLite that writes our books keeps its header's page count true, and leaves few pages empty: a page of zeros is
/// one that the header counts as free (deleting zeroes it), the page that SQLite keeps for its locks 1 GiB into the
/// file, or now and then the last page of a long row, holding a zero byte. So books have no more empty pages than
/// pages in use, and than their free pages beyond those. Books unpacked from zeros, or a file of holes, are refused at
/// their second page, and any others before more of them is written than three times the pages that hold something.
/// Books written by VACUUM are refused too, at their first page or by `schema_named_by`, unless their schema names the
/// tables that every books of ours has: another program's database, or a page 1 of ours before pages of something
/// else, is refused before its size is written.
class ArrivingBooks {
public:
    /// Whether the file that the books are copied from holds the bytes at this offset, rather than a hole.
    using Holds = std::function<bool(std::uint64_t offset)>;

    /// `size` is how large the archive or the file says the books are, which their header must say too; nothing
    /// where a hot journal beside them will put that right. `refusal` is the sentence of a refusal. Empty pages that
    /// the file holds, `holds` says, were written as they are, so they unpack to no more than it is.
    ArrivingBooks(const IncomingBooks& incoming, std::optional<std::uint64_t> size, std::string_view refusal,
                  Holds holds = {}, Written written = Written::anyhow);

    /// Refuses books whose header or pages no books of ours have. Nothing is written of a page that is refused.
    void append(std::string_view bytes);
    /// Writes what is left of a last page that was cut short.
    void finish();

private:
    void take_header();
    void take_page(std::string_view page);
    /// Reads a page of the schema's tree: the pages that it names below it, or the tables that it names.
    void take_schema_page(std::uint64_t number, std::string_view page);
    [[noreturn]] void refuse_them() const;

    const IncomingBooks& incoming_;
    std::optional<std::uint64_t> size_;
    std::string_view refusal_;
    Holds holds_;
    /// What has come since the last whole page, and before the first page, the header.
    std::string waiting_;
    std::uint64_t page_size_ = 0;
    /// What of each page SQLite uses, the rest being reserved.
    std::uint64_t usable_size_ = 0;
    std::uint64_t pages_seen_ = 0;
    std::uint64_t free_pages_ = 0;
    std::uint64_t used_pages_ = 0;
    std::uint64_t empty_pages_ = 0;
    /// Of the tables that every books of ours has, those that the schema hasn't yet been seen to name; and the pages of
    /// the schema still to come, within `schema_named_by`.
    std::vector<std::string_view> tables_unnamed_;
    std::set<std::uint64_t> schema_pages_;
};

} // namespace quorin::backups
