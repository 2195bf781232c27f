/*
 * Adds the members to a ZipWriter in the order given and returns what finish() gives.
 */
#include "support/zip_bytes.h"

#include "formats/zip_writer.h"

namespace quorin::test {

std::string zip_bytes(const std::vector<std::pair<std::string, std::string>>& members) {
    formats::ZipWriter archive;
    for (const auto& [name, contents] : members) {
        archive.add(name, contents);
    }
    return archive.finish();
}

} // namespace quorin::test
