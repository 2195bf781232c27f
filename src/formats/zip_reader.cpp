#include "formats/zip_reader.h"

#include "formats/read_error.h"

#include <zip.h>

#include <array>

namespace quorin::formats {
namespace {

template <class MakeSource>
zip_t* open_archive(MakeSource make_source) {
    zip_error_t error;
    zip_error_init(&error);
    const std::unique_ptr<zip_error_t, void (*)(zip_error_t*)> finished{&error, zip_error_fini};

    zip_source_t* source = make_source(&error);
    zip_t* archive = source != nullptr ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (archive == nullptr) {
        zip_source_free(source);
        fail(zip_error_strerror(&error));
    }
    return archive;
}

} // namespace

ZipReader::ZipReader(zip* archive) : archive_(archive, zip_discard) {}

ZipReader ZipReader::open_file(const Path& path) {
    return ZipReader{
        open_archive([&](zip_error_t* error) { return zip_source_file_create(path.c_str(), 0, -1, error); })};
}

ZipReader ZipReader::open_bytes(std::string_view bytes) {
    return ZipReader{open_archive(
        [&](zip_error_t* error) { return zip_source_buffer_create(bytes.data(), bytes.size(), 0, error); })};
}

std::vector<ZipReader::Member> ZipReader::members() const {
    std::vector<Member> found;
    for (zip_int64_t index = 0; index < zip_get_num_entries(archive_.get(), 0); ++index) {
        zip_stat_t entry;
        if (zip_stat_index(archive_.get(), index, 0, &entry) == 0 && entry.name != nullptr) {
            found.push_back({entry.index, entry.name, entry.size, entry.comp_size});
        }
    }
    return found;
}

void ZipReader::stream(const Member& member, std::uint64_t size_limit,
                       const std::function<void(std::string_view)>& sink) const {
    if (member.size > size_limit || member.size > unread_) {
        fail(fmt::format("{} is too large", member.name));
    }
    unread_ -= member.size;
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file{zip_fopen_index(archive_.get(), member.index, 0),
                                                                 zip_fclose};
    if (!file) {
        fail(zip_strerror(archive_.get()));
    }

    // Read to the very end, where libzip checks the CRC.
    std::array<char, 65536> block{};
    auto remaining = member.size;
    while (const auto count = zip_fread(file.get(), block.data(), block.size())) {
        if (count < 0) {
            fail(zip_file_strerror(file.get()));
        }
        const auto size = static_cast<std::size_t>(count);
        if (size > remaining) {
            fail(fmt::format("{} is larger than the archive says", member.name));
        }
        remaining -= size;
        sink({block.data(), size});
    }
}

std::string ZipReader::read(const Member& member, std::uint64_t size_limit) const {
    std::string bytes;
    bytes.reserve(member.size <= size_limit ? member.size : 0);
    stream(member, size_limit, [&](std::string_view block) { bytes += block; });
    return bytes;
}

} // namespace quorin::formats
