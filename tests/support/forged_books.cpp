/*
 * Writes files of a size that the test chooses, or that state a false one. A SQLite database is
 * stretched or cut to a length with its header made to agree, a zip package is padded with a
 * second entry, and a finished zip has the packed size of one entry overwritten in place.
 */
#include "support/forged_books.h"

#include "formats/zip_writer.h"

#include <fstream>
#include <random>

namespace quorin::test {

void forge_books(const Path& books, const Path& to, std::uint64_t size, Filling filling) {
    const auto real = platform::read_file(books);
    // SQLite keeps its page size here, high byte first: 0x10 0x00 is 4096. The casts stop bytes
    // above 127 from turning negative.
    const std::size_t page_size = (static_cast<unsigned char>(real[16]) << 8) | static_cast<unsigned char>(real[17]);
    auto first = real.substr(0, page_size);
    const auto pages = size / page_size;
    for (int byte = 0; byte < 4; ++byte) {
        // The header's page count, also high byte first. For 10,000,000 bytes in pages of 4096 it
        // is 2441, and the file ends at 9,998,336.
        first[28 + byte] = static_cast<char>(pages >> (24 - 8 * byte));
    }
    std::ofstream out{to, std::ios::binary | std::ios::trunc};
    out.write(first.data(), static_cast<std::streamsize>(first.size()));
    std::uint64_t written = page_size;
    if (filling == Filling::books_then_repeated_page) {
        out.write(real.data() + page_size, static_cast<std::streamsize>(real.size() - page_size));
        written = real.size();
    }
    if (filling != Filling::zeros) {
        std::string block;
        while (block.size() < (std::size_t{1} << 20)) {
            // Needs books of at least two pages, because an empty piece would never fill the
            // block.
            block += real.substr(page_size, page_size);
        }
        for (; written < pages * page_size; written += block.size()) {
            const auto count = std::min<std::uint64_t>(block.size(), pages * page_size - written);
            out.write(block.data(), static_cast<std::streamsize>(count));
        }
    }
    out.close();
    // Comes after close(), when everything is on disk. It gives the zeros filling its length, and
    // cuts books that were longer than asked.
    std::filesystem::resize_file(to, pages * page_size);
}

void package_of(const Path& copy, const Path& to, std::uint64_t size) {
    const auto write = [&](std::string padding) {
        formats::ZipWriter archive;
        archive.add_file("Acme.quorincopy", copy);
        if (!padding.empty()) {
            archive.add("Read me.txt", std::move(padding));
        }
        platform::replace_file(to, "");
        archive.finish_into(to);
    };
    write("");
    const auto packed = std::filesystem::file_size(to);
    if (packed < size) {
        // Random bytes don't compress, so the package really grows to the size asked, and slightly
        // past it with the entry's own headers.
        std::mt19937_64 random{1}; // NOLINT(cert-msc51-cpp): the same bytes every time
        std::string padding(size - packed, '\0');
        for (auto& byte : padding) {
            byte = static_cast<char>(random());
        }
        write(std::move(padding));
    }
}

void state_packed_size(const Path& archive, std::string_view name, std::uint32_t packed_size) {
    auto bytes = platform::read_file(archive);
    const auto put = [&](std::size_t at) {
        for (int byte = 0; byte < 4; ++byte) {
            // Zip numbers are stored low byte first, unlike SQLite's.
            bytes[at + byte] = static_cast<char>(packed_size >> (8 * byte));
        }
    };
    // A local header has its packed size 18 bytes in and its name 30 bytes in; a central directory entry 20 and 46.
    const auto patch = [&](std::string_view signature, std::size_t size_at, std::size_t name_at) {
        for (auto at = bytes.find(signature); at != std::string::npos; at = bytes.find(signature, at + 1)) {
            // The signature's bytes can also turn up inside packed data, so the name must match
            // too.
            if (std::string_view{bytes}.substr(at + name_at, name.size()) == name) {
                put(at + size_at);
            }
        }
    };
    // Both places are changed, so that the two records of the entry agree.
    patch({"PK\x03\x04", 4}, 18, 30);
    patch({"PK\x01\x02", 4}, 20, 46);
    platform::replace_file(archive, bytes);
}

} // namespace quorin::test
