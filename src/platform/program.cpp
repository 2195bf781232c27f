/*
 * Finds the running program's file, swaps in a new one and starts a program in place of this
 * process.
 */
#include "platform/program.h"

#include "platform/descriptor.h"

#include <linux/close_range.h>

namespace quorin::platform {

Path program_path() {
    return std::filesystem::read_symlink("/proc/self/exe");
}

bool is_program(std::string_view bytes) {
    return bytes.starts_with("\177ELF");
}

void replace_program(const Path& path, std::string_view bytes) {
    PendingFile replacement{path};
    replacement.append(bytes);
    // Set before commit(), so that the new file doesn't take its place without the right to run.
    std::filesystem::permissions(replacement.path(), std::filesystem::status(path).permissions());
    replacement.commit();
}

void restart_as(const Path& path, const std::vector<std::string_view>& arguments) {
    std::vector<std::string> words{path};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // Filled only once words is complete, since growing it could move the strings and leave these
    // pointers dangling.
    std::vector<char*> pointers;
    for (auto& word : words) {
        pointers.push_back(word.data());
    }
    pointers.push_back(nullptr);

    // The web view's processes end when their connections to us close.
    close_range(STDERR_FILENO + 1, ~0U, CLOSE_RANGE_CLOEXEC);
    execv(path.c_str(), pointers.data());
    throw AppError::io(errno);
}

} // namespace quorin::platform
