// Writes a ZIP archive in memory, in the plain form that every unzipper reads: deflated, and without ZIP64.
#pragma once

#include <string>
#include <vector>

namespace quorin::formats {

class ZipWriter {
public:
    void add(std::string name, std::string contents);

    /// The archive's bytes, with the members in the order they were added. None carries the time it was made.
    std::string finish() const;

private:
    struct Member {
        std::string name;
        std::string contents;
    };

    std::vector<Member> members_;
};

} // namespace quorin::formats
