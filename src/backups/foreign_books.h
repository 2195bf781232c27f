// Books that come from elsewhere: a backup, a company file or an accountant's package. Everything that reads books
// later trusts that our migrations made their schema and our commands wrote their figures, so nothing else comes in.
#pragma once

#include "base/date.h"
#include "platform/files.h"

#include <functional>
#include <optional>

namespace quorin::backups {

struct BooksFacts {
    std::string name;
    std::optional<Date> last_entry_date;
};

/// Refuses with `refusal` books whose schema isn't exactly what our migrations make for their version, whose data we
/// couldn't have written, or that keep a query going too long; and books of a newer version, or with a text or an
/// amount that a command would refuse, in a sentence of their own. Nothing is written to the file unless SQLite must
/// first finish an interrupted write.
BooksFacts read_foreign_books(const Path& path, std::string_view refusal);

/// Runs `work` on books from elsewhere, and refuses with `refusal` where the engine would refuse them in its words.
void refusing_as_foreign(std::string_view refusal, const std::function<void()>& work);

inline constexpr std::string_view foreign_company_file_sentence =
    "That file isn't a Quorin Accounting company file, or it's damaged.";

/// Refuses a file of the companies folder whose schema isn't exactly what our migrations make for its version. It
/// reads only the schema, so opening stays instant however large the books are; what the books hold came in through
/// a command that checked it, or was written by ours.
void check_company_file(const Path& path);

} // namespace quorin::backups
