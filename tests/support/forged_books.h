// Books forged to unpack without end: the first page of real books, whose header says that the file is far larger,
// then pages that hold nothing of them. Each header is as SQLite would write it, so only the pages give them away.
#pragma once

#include "platform/files.h"

#include <cstdint>

namespace quorin::test {

enum class Filling {
    zeros,         ///< Holes, as a file of the size with nothing written after the first page.
    repeated_page, ///< The books' second page again and again, as deflate packs into next to nothing.
    /// The books whole, then their second page again and again: what starts as books of ours.
    books_then_repeated_page,
};

/// Writes `size` bytes into `to`, a new file, from the books at `books`.
void forge_books(const Path& books, const Path& to, std::uint64_t size, Filling filling);

/// An archive such as an accountant's package is, holding `copy` as its books and, when it would otherwise be
/// smaller, bytes that don't pack under another name, so that it is `size` bytes or just over.
void package_of(const Path& copy, const Path& to, std::uint64_t size = 0);

/// Makes the archive at `archive` say, in its local header and its central directory, that its member `name` takes
/// `packed_size` bytes in it, whatever it takes.
void state_packed_size(const Path& archive, std::string_view name, std::uint32_t packed_size);

} // namespace quorin::test
