/*
 * Works out where a user's data and documents belong. The home folder is found first, since both
 * defaults are built on it. For data, an absolute XDG variable wins over the default; for
 * documents, the desktop's own record comes before the variable. Nothing is created here.
 */
#include "platform/folders.h"

#include "base/error.h"
#include "platform/identity.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace quorin::platform {
namespace {

/// XDG says to ignore a variable that holds a relative path.
std::optional<Path> folder_from_environment(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value == '/' ? std::optional<Path>{value} : std::nullopt;
}

Path home_folder() {
    if (auto home = folder_from_environment("HOME")) {
        return *home;
    }
    // Reached when HOME is unset or relative. The entry belongs to the C library and a later
    // lookup may overwrite it, so pw_dir is copied into the returned Path.
    const passwd* user = getpwuid(getuid());
    if (user == nullptr || user->pw_dir == nullptr) {
        throw AppError{AppError::Kind::Shell, "Your home folder couldn't be found."};
    }
    return user->pw_dir;
}

/// The desktop records the folder, which has a translated name, as XDG_DOCUMENTS_DIR="$HOME/Documents".
Path documents_folder(const Path& home) {
    constexpr std::string_view opening = "XDG_DOCUMENTS_DIR=\"";
    constexpr std::string_view in_home = "$HOME/";

    std::ifstream file{folder_from_environment("XDG_CONFIG_HOME").value_or(home / ".config") / "user-dirs.dirs"};
    for (std::string line; std::getline(file, line);) {
        if (line.starts_with(opening)) {
            // From XDG_DOCUMENTS_DIR="$HOME/Documents" this takes $HOME/Documents; dropping the
            // six characters of $HOME/ then leaves Documents to join to home.
            const auto value = line.substr(opening.size(), line.rfind('"') - opening.size());
            if (value.starts_with(in_home)) {
                return home / value.substr(in_home.size());
            }
            if (value.starts_with('/')) {
                return value;
            }
        }
    }
    return folder_from_environment("XDG_DOCUMENTS_DIR").value_or(home / "Documents");
}

} // namespace

Folders user_folders() {
    const auto home = home_folder();
    const auto data = folder_from_environment("XDG_DATA_HOME").value_or(home / ".local/share");
    return {.app = data / identifier, .documents = documents_folder(home)};
}

} // namespace quorin::platform
