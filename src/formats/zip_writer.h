// Writes a ZIP archive, in the plain form that every unzipper reads: deflated, and without ZIP64.
#pragma once

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace quorin::formats {

class ZipWriter {
public:
    void add(std::string name, std::string contents);
    /// A member read from the file only as the archive is written, so that it never has to fit in memory.
    void add_file(std::string name, std::filesystem::path file);

    /// The archive's bytes, with the members in the order they were added. None carries the time it was made.
    std::string finish() const;
    /// The same, written as it is made into `path`, an empty file that it replaces.
    void finish_into(const std::filesystem::path& path) const;

private:
    struct Member {
        std::string name;
        std::variant<std::string, std::filesystem::path> contents;
    };

    std::vector<Member> members_;
};

} // namespace quorin::formats
