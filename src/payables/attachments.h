// The supplier's invoice that a bill was entered from. It is kept in the company file, so every backup holds it.
#pragma once

#include "db/connection.h"

namespace quorin::payables::bills {

struct Attachment {
    std::string file_name; ///< Only ever shown: it is never a path.
    std::string media_type;
    std::string data_base64;
};
QUORIN_RECORD(Attachment, file_name, media_type, data_base64)

/// The file's bytes. Refuses a type or a size that a bill can't carry; the bytes themselves are not examined.
std::string decode_attachment(const Attachment& file);

/// Makes the file the bill's only attachment.
void set_attachment(db::Connection& books, RowId bill_id, const Attachment& file);

/// As stored. A restored file can hold any media type, so whoever shows it checks that again.
std::optional<Attachment> attachment(db::Connection& books, RowId bill_id);

} // namespace quorin::payables::bills
