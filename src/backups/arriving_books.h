// Books that arrive as a stream of bytes, unpacked from an archive or copied from a file chosen elsewhere.
#pragma once

#include "backups/incoming_books.h"

#include <functional>
#include <optional>

namespace quorin::backups {

/// Writes the bytes into `incoming` a page at a time, each only once it is seen to be a page that books can hold.
///
/// The SQLite that writes our books keeps its header's page count true, and leaves few pages empty: a page of zeros is
/// one that the header counts as free (deleting zeroes it), the page that SQLite keeps for its locks 1 GiB into the
/// file, or now and then the last page of a long row, holding a zero byte. So books have no more empty pages than
/// pages in use, and than their free pages beyond those. Books unpacked from zeros, or a file of holes, are refused at
/// their second page, and any others before more of them is written than three times the pages that hold something.
class ArrivingBooks {
public:
    /// Whether the file that the books are copied from holds the bytes at this offset, rather than a hole.
    using Holds = std::function<bool(std::uint64_t offset)>;

    /// `size` is how large the archive or the file says the books are, which their header must say too; nothing
    /// where a hot journal beside them will put that right. `refusal` is the sentence of a refusal. Empty pages that
    /// the file holds, `holds` says, were written as they are, so they unpack to no more than it is.
    ArrivingBooks(const IncomingBooks& incoming, std::optional<std::uint64_t> size, std::string_view refusal,
                  Holds holds = {});

    /// Refuses books whose header or pages no books of ours have. Nothing is written of a page that is refused.
    void append(std::string_view bytes);
    /// Writes what is left of a last page that was cut short.
    void finish();

private:
    void take_header();
    void take_page(std::string_view page);
    [[noreturn]] void refuse_them() const;

    const IncomingBooks& incoming_;
    std::optional<std::uint64_t> size_;
    std::string_view refusal_;
    Holds holds_;
    /// What has come since the last whole page, and before the first page, the header.
    std::string waiting_;
    std::uint64_t page_size_ = 0;
    std::uint64_t pages_seen_ = 0;
    std::uint64_t free_pages_ = 0;
    std::uint64_t used_pages_ = 0;
    std::uint64_t empty_pages_ = 0;
};

} // namespace quorin::backups
