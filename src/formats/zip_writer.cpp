/*
 * Collects members by name and writes them all as one archive, into memory or into a file. Adding
 * only stores a string or a path; libzip gets sources over them in `write_members` and reads those
 * when the archive is closed. The members must therefore stay as they are until closing is done.
 * Both ways of finishing are const and build the archive afresh from the same members.
 */
#include "formats/zip_writer.h"

#include "base/error.h"

#include <zip.h>

#include <memory>

namespace quorin::formats {
namespace {

using Source = std::unique_ptr<zip_source_t, void (*)(zip_source_t*)>;

constexpr std::uint32_t deflate_level = 6;
// A DOS date keeps years since 1980 from bit 9, the month from bit 5 and the day below: 0x21 is
// year 0, month 1, day 1, the earliest date the format can hold.
constexpr std::uint16_t first_dos_date = 0x0021;
// The 32-bit size fields keep this value as the mark of a ZIP64 entry, so a size must stay below
// it: 4,294,967,294 bytes at most.
constexpr std::size_t zip64_size = 0xFFFF'FFFF;

void require_written(bool is_written, std::string_view reason) {
    require(is_written, "Couldn't write the zip file: {}", reason);
}

/// Making a source, or an archive over an empty one, can fail for want of memory alone.
template <class T>
T* allocated(T* made) {
    require_written(made != nullptr, "out of memory");
    return made;
}

void check(zip_t* archive, zip_int64_t result) {
    if (result < 0) {
        require_written(false, zip_strerror(archive));
    }
}

// The zero tells libzip not to free the bytes. It doesn't copy them either, so they must outlive
// the source.
Source source_of(std::string_view bytes) {
    return {allocated(zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr)), zip_source_free};
}

Source source_of(const std::filesystem::path& file) {
    zip_error_t error;
    zip_error_init(&error);
    auto* made = zip_source_file_create(file.c_str(), 0, -1, &error);
    if (made == nullptr) {
        // Copied first, because `zip_error_fini` frees the words that `zip_error_strerror`
        // returned.
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        require_written(false, reason);
    }
    return Source{made, zip_source_free};
}

/// A member held in memory; without it a string could be taken for a path as well as for its bytes.
Source source_of(const std::string& contents) {
    return source_of(std::string_view{contents});
}

template <class Contents>
void add_member(zip_t* archive, const std::string& name, const Contents& contents) {
    const auto source = source_of(contents);
    const auto index = zip_file_add(archive, name.c_str(), source.get(), ZIP_FL_ENC_GUESS);
    // If adding failed, the archive took no reference and `source` frees the only one. The extra
    // reference below may therefore be made only after this check.
    check(archive, index);
    zip_source_keep(source.get()); // The archive has taken one reference.
    check(archive, zip_set_file_compression(archive, index, ZIP_CM_DEFLATE, deflate_level));
    check(archive, zip_file_set_dostime(archive, index, 0, first_dos_date, 0));
}

std::string contents_of(zip_source_t* source) {
    zip_stat_t written;
    std::string bytes(zip_source_stat(source, &written) == 0 ? written.size : 0, '\0');
    const bool is_read =
        zip_source_open(source) == 0 && zip_source_read(source, bytes.data(), bytes.size()) == std::ssize(bytes);
    // A failed read gives -1 and a short one fewer bytes, so neither passes for the whole archive.
    require_written(is_read, zip_error_strerror(zip_source_error(source)));
    return bytes;
}

} // namespace

void ZipWriter::add(std::string name, std::string contents) {
    require_written(contents.size() < zip64_size, name + " is too large");
    members_.push_back({std::move(name), std::move(contents)});
}

void ZipWriter::add_file(std::string name, std::filesystem::path file) {
    std::error_code error;
    require_written(std::filesystem::file_size(file, error) < zip64_size && !error, name + " is too large");
    members_.push_back({std::move(name), std::move(file)});
}

namespace {

void write_members(zip_t* archive, const auto& members) {
    for (const auto& [name, contents] : members) {
        std::visit([&](const auto& held) { add_member(archive, name, held); }, contents);
    }
    // Closing frees the archive only when it succeeds. When it fails, `check` can still ask it for
    // the reason, and the caller's pointer then discards it.
    check(archive, zip_close(archive));
}

} // namespace

std::string ZipWriter::finish() const {
    const auto output = source_of(std::string_view{});
    std::unique_ptr<zip_t, void (*)(zip_t*)> archive{
        allocated(zip_open_from_source(output.get(), ZIP_TRUNCATE, nullptr)), zip_discard};
    // The archive took over the reference that `output` held. Without a second one, closing would
    // free the source before its bytes are read back.
    zip_source_keep(output.get());
    write_members(archive.get(), members_);
    std::ignore = archive.release(); // Closing has freed it.
    return contents_of(output.get());
}

void ZipWriter::finish_into(const std::filesystem::path& path) const {
    // Closing writes beside the file and renames over it, so the file is whole or as it was.
    int error = 0;
    std::unique_ptr<zip_t, void (*)(zip_t*)> archive{zip_open(path.c_str(), ZIP_TRUNCATE, &error), zip_discard};
    // There is no archive to ask for words when opening fails, only the code.
    require_written(archive != nullptr, fmt::format("libzip error {}", error));
    write_members(archive.get(), members_);
    std::ignore = archive.release();
}

} // namespace quorin::formats
