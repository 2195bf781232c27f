/*
 * Opens an archive through libzip, from a path or from bytes in memory, and hands out its members'
 * contents in blocks. `members` gives the descriptions that `stream` and `read` take back.
 * `stream` has libzip deliver the packed bytes untouched, runs them through `Inflater`, and weighs
 * what comes out against the limits before the sink sees it; `read` is the same with a string as
 * the sink. The total left to read is shared by these const calls, and each call draws it down.
 */
#include "formats/zip_reader.h"

#include "formats/read_error.h"

#include <zip.h>
#include <zlib.h>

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
        // A failed opening leaves the source with the caller, while a successful one hands it to
        // the archive, so it is freed on this path alone. Null, when the source itself couldn't be
        // made, does no harm here.
        zip_source_free(source);
        // The words become a `std::string` before the throw unwinds `finished`, which frees
        // libzip's own.
        fail(zip_error_strerror(&error));
    }
    return archive;
}

/// Inflates a member's deflated bytes, or passes on those of one that was stored as it is.
class Inflater {
public:
    explicit Inflater(bool deflated) : deflated_(deflated) {
        // Negative window bits mean raw deflate, as ZIP stores it, without the zlib header and
        // trailer that inflate would otherwise look for.
        if (deflated_ && inflateInit2(&stream_, -MAX_WBITS) != Z_OK) {
            fail("there isn't memory enough to read it");
        }
    }
    ~Inflater() {
        if (deflated_) {
            inflateEnd(&stream_);
        }
    }
    // zlib's state points back at its own `z_stream`, and two copies would each end it.
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    /// Whether the packed bytes have reached their end, after which the member holds nothing more.
    bool ended() const { return ended_; }
    /// Whether the member's bytes ended where a whole member ends.
    bool finished() const { return ended_ || !deflated_; }

    template <std::size_t N, class Take>
    void inflate(std::string_view packed, std::array<char, N>& block, const Take& take) {
        if (!deflated_) {
            take(packed);
            return;
        }
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
        stream_.avail_in = static_cast<uInt>(packed.size());
        // Input used up isn't enough to stop: a full block may mean that zlib still holds output.
        // 100 packed bytes that make 150,000 take three rounds, of 65,536, 65,536 and 18,928. When
        // the last block is filled exactly, one more round makes nothing and gives Z_BUF_ERROR,
        // which only says that more input is needed.
        while (!ended_ && (stream_.avail_in > 0 || stream_.avail_out == 0)) {
            stream_.next_out = reinterpret_cast<Bytef*>(block.data());
            stream_.avail_out = static_cast<uInt>(block.size());
            const auto result = ::inflate(&stream_, Z_NO_FLUSH);
            if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) {
                require_intact(false);
            }
            ended_ = result == Z_STREAM_END;
            const auto made = block.size() - stream_.avail_out;
            if (made > 0) {
                take({block.data(), made});
            } else if (result == Z_BUF_ERROR) {
                break;
            }
        }
        // Packed bytes after the end belong to no member.
        if (ended_ && stream_.avail_in > 0) {
            require_intact(false);
        }
    }

private:
    bool deflated_;
    bool ended_ = false;
    z_stream stream_{};
};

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
            // The index is the entry's place in the archive, not in `found`, so it stays right
            // when an entry before it was skipped.
            found.push_back({entry.index, entry.name, entry.size, entry.comp_size});
        }
    }
    return found;
}

void ZipReader::stream(const Member& member, std::uint64_t size_limit,
                       const std::function<void(std::string_view)>& sink) const {
    // Both limits are tested on the declared size before anything is read; `take` then holds the
    // member to that size.
    if (member.size > size_limit || member.size > unread_) {
        fail(fmt::format("{} is too large", member.name));
    }
    // The whole declared size is taken off up front, so a read that fails later has still used its
    // share. The test above keeps this from going below zero.
    unread_ -= member.size;
    zip_stat_t entry;
    if (zip_stat_index(archive_.get(), member.index, 0, &entry) != 0) {
        fail(zip_strerror(archive_.get()));
    }
    if ((entry.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && entry.encryption_method != ZIP_EM_NONE) {
        fail(fmt::format("{} is encrypted", member.name));
    }
    const bool deflated = entry.comp_method == ZIP_CM_DEFLATE;
    if (!deflated && entry.comp_method != ZIP_CM_STORE) {
        fail(fmt::format("{} is packed in a way that can't be read", member.name));
    }
    // The packed bytes are read as they are and inflated here, so that what they inflate to is weighed against what
    // was read of them, not against what the archive says.
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file{
        zip_fopen_index(archive_.get(), member.index, ZIP_FL_COMPRESSED), zip_fclose};
    if (!file) {
        fail(zip_strerror(archive_.get()));
    }
    Inflater inflater{deflated};

    std::array<char, 65536> packed{};
    std::array<char, 65536> block{};
    std::uint64_t packed_read = 0;
    std::uint64_t unpacked = 0;
    auto crc = crc32(0, nullptr, 0);
    const auto take = [&](std::string_view bytes) {
        unpacked += bytes.size();
        if (unpacked > member.size) {
            fail(fmt::format("{} is larger than the archive says", member.name));
        }
        // With a ratio of 10 and an allowance of 1,000, a first read of 65,536 packed bytes lets
        // 656,360 out. The sum grows with each read, so a tight member is stopped part way, not at
        // its end.
        if (tightness_ && unpacked > tightness_->allowance + tightness_->ratio * packed_read) {
            fail(fmt::format("{} is packed tighter than any file of its kind", member.name));
        }
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
        // The sink gets each block before the checksum is known. What it was given counts only
        // once `stream` returns without throwing.
        sink(bytes);
    };
    while (!inflater.ended()) {
        const auto count = zip_fread(file.get(), packed.data(), packed.size());
        if (count < 0) {
            fail(zip_file_strerror(file.get()));
        }
        if (count == 0) {
            break;
        }
        packed_read += static_cast<std::uint64_t>(count);
        inflater.inflate({packed.data(), static_cast<std::size_t>(count)}, block, take);
    }
    // Too many bytes were refused on the way; this catches too few, a deflate stream cut short,
    // and contents that don't match the checksum, where the archive has one.
    if (!inflater.finished() || unpacked != member.size ||
        ((entry.valid & ZIP_STAT_CRC) != 0 && crc != static_cast<decltype(crc)>(entry.crc))) {
        require_intact(false);
    }
}

std::string ZipReader::read(const Member& member, std::uint64_t size_limit) const {
    std::string bytes;
    // A member over the limit reserves nothing, so that `stream` can refuse it before its declared
    // size costs any memory.
    bytes.reserve(member.size <= size_limit ? member.size : 0);
    stream(member, size_limit, [&](std::string_view block) { bytes += block; });
    return bytes;
}

} // namespace quorin::formats
