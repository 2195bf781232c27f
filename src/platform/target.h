// Where the user chose to write a file, known by what is on the disk rather than by the path that names it.
#pragma once

#include "platform/descriptor.h"
#include "platform/files.h"

#include <sys/types.h>

#include <memory>
#include <optional>
#include <vector>

namespace quorin::platform {

/// A file or folder itself: every path that leads to it, by links or mounts, gives the same one.
struct Identity {
    dev_t device;
    ino_t inode;
    friend bool operator==(const Identity&, const Identity&) = default;
};

/// What the path leads to once its links are followed, or nothing when it leads nowhere.
std::optional<Identity> identity_of(const Path& path);

/// Places that the program keeps for itself, and the sentence that refuses to write there.
struct KeptPlaces {
    std::vector<Path> folders; ///< Nothing in them, or in any folder below them, is written.
    std::vector<Path> files;   ///< Nor these, whatever path leads to them.
    std::string refusal;
};

/// A file that the user chose to write, in a folder that is held open from the moment it was checked. Writing
/// through `inside()` makes and renames the file in that very folder, so a link along the path that is changed
/// afterwards can't lead the write anywhere else.
class ChosenFile {
public:
    const Path& path() const { return path_; }
    /// The folder as it was opened and checked.
    Path folder() const;
    /// The file, reached through that folder.
    Path inside() const { return name_.empty() ? folder() : folder() / name_; }

private:
    friend ChosenFile checked_target(std::string_view text, const std::vector<KeptPlaces>& kept, const Path& notes);
    friend ChosenFile checked_folder(const Path& folder, const std::vector<KeptPlaces>& kept, const Path& notes);

    ChosenFile(Path path, std::shared_ptr<const Descriptor> folder, std::string name)
        : path_(std::move(path)), folder_(std::move(folder)), name_(std::move(name)) {}

    Path path_;
    std::shared_ptr<const Descriptor> folder_;
    std::string name_;
};

/// A whole path to a file that may be replaced: absent, a regular file, or a link that leads nowhere. Its folder and
/// each folder above it, and the file itself and wherever its link leads, are compared with the kept places before
/// anything is written, and refused in the kept place's sentence. Each file begun in the folder is noted in `notes`,
/// when given, until it is in place or removed: see `remove_cut_short_writes`.
ChosenFile checked_target(std::string_view text, const std::vector<KeptPlaces>& kept, const Path& notes = {});

/// The same for a folder to write new files in: it must exist, and be none of the kept folders nor in one.
/// `inside()` is the folder itself.
ChosenFile checked_folder(const Path& folder, const std::vector<KeptPlaces>& kept, const Path& notes = {});

/// A folder of the user's that a file is being written in, by the name it was chosen by, and where the program notes
/// the files it begins there.
struct ChosenFolder {
    Path name;
    Path notes;
};

/// For a path through a folder held open with a place for notes.
std::optional<ChosenFolder> chosen_folder_of(const Path& path);

/// The name by which the user knows a path that reaches a file through a folder held open: the folder's name as it
/// was chosen takes the place of its descriptor, whatever the folder has since been called. Other paths are given
/// back as they are.
Path shown(const Path& path);

/// Whether the path reaches its file through a folder or a file held open. Only the kernel may follow it: the name
/// that the descriptor's link reads may lead somewhere else by the time it is used.
bool is_held(std::string_view path);

} // namespace quorin::platform
