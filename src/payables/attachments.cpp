/*
 * Keeps a bill's file as raw bytes and converts it from and to base64 on the way in and out. A new
 * file is decoded and checked before the transaction opens, so a refused one never touches the
 * file already stored.
 */
#include "payables/attachments.h"

#include "base/text.h"
#include "formats/base64.h"

#include <algorithm>

namespace quorin::payables::bills {
namespace {

constexpr std::string_view media_types[] = {"application/pdf", "image/jpeg", "image/png", "image/webp", "image/gif"};
// 20,971,520 bytes, measured after decoding; a file of exactly that size passes.
constexpr std::size_t most_bytes = 20UL * 1024 * 1024;

} // namespace

std::string decode_attachment(const Attachment& file) {
    // The declared type is compared exactly, so "IMAGE/PNG" is refused.
    require(std::ranges::count(media_types, file.media_type) > 0, "Choose a PDF, or a JPEG, PNG, WebP or GIF image.");
    auto bytes = required(base64::decode(file.data_base64), "That file couldn't be read.");
    require(!bytes.empty(), "That file is empty.");
    require(bytes.size() <= most_bytes,
            "That file is larger than 20 MB. Scan it at a lower resolution, or split a long PDF.");
    return bytes;
}

void set_attachment(db::Connection& books, RowId bill_id, const Attachment& file) {
    const db::Blob data{decode_attachment(file)};
    db::Transaction transaction{books};
    books.execute("DELETE FROM bill_attachments WHERE bill_id = ?1", bill_id);
    books.execute("INSERT INTO bill_attachments (bill_id, file_name, media_type, data) VALUES (?1, ?2, ?3, ?4)",
                  bill_id, text::trim_optional(file.file_name).value_or("invoice"), file.media_type, data);
    transaction.commit();
}

std::optional<Attachment> attachment(db::Connection& books, RowId bill_id) {
    // Should a bill have several rows, the newest one wins.
    auto row = books.find<std::tuple<db::Blob, Attachment>>(
        "SELECT data, file_name, media_type FROM bill_attachments WHERE bill_id = ?1 ORDER BY id DESC LIMIT 1",
        bill_id);
    if (!row) {
        return std::nullopt;
    }
    auto& [data, file] = *row;
    file.data_base64 = base64::encode(data.bytes);
    // `file` is a reference into `row`, so without the move the whole encoded string would be
    // copied.
    return std::move(file);
}

} // namespace quorin::payables::bills
