// Reading a package that a client has sent. Each client has one copy on this computer, named after the company and
// known by its books.
#pragma once

#include "backups/incoming_books.h"
#include "base/record.h"

namespace quorin::accountant {

struct PackageInfo {
    std::string name;
    std::string made_at;
    std::optional<Date> last_entry_date;
    std::string file;
    bool replaces;
    std::int64_t unsent_entries; ///< In the earlier copy. The new one won't have them.
    /// The company's name in the earlier copy, which the client may have changed since.
    std::optional<std::string> replaced_name;
    /// Of the copy as it came out of the package, so that opening takes the very books that were shown.
    std::string digest;
};
QUORIN_RECORD(PackageInfo, name, made_at, last_entry_date, file, replaces, unsent_entries, replaced_name, digest)

/// Takes the books out of the package, into `incoming`.
void extract_copy(const backups::IncomingBooks& incoming, const Path& package);

/// Says what opening the extracted copy would do.
PackageInfo inspect_copy(const backups::IncomingBooks& incoming);

/// An entry is known to the client by the copy's id and its row id. A package opened a second time hands out the same
/// row ids again, so under the same id the client would take its new entries for ones already brought in.
void renew_copy_id(const backups::IncomingBooks& incoming);

} // namespace quorin::accountant
