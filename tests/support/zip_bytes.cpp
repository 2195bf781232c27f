#include "support/zip_bytes.h"

#include "support/temporary_folder.h"

#include <zip.h>

namespace quorin::test {

std::string zip_bytes(const std::vector<std::pair<std::string, std::string>>& members) {
    const TemporaryFolder folder;
    zip_t* archive = zip_open((folder / "test.zip").c_str(), ZIP_CREATE, nullptr);
    for (const auto& [name, contents] : members) {
        zip_source_t* source = zip_source_buffer(archive, contents.data(), contents.size(), 0);
        if (zip_file_add(archive, name.c_str(), source, 0) < 0) {
            zip_source_free(source);
        }
    }
    zip_close(archive);
    return platform::read_file(folder / "test.zip");
}

} // namespace quorin::test
