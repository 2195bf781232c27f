#include "platform/target.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <mutex>

namespace quorin::platform {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view held_prefix = "/proc/self/fd/";
/// Deeper than any real folder, and an end to a loop of mounts.
constexpr int most_folders_above = 4096;
/// As many as the kernel follows before it gives up on a path.
constexpr int most_links_followed = 40;

/// A path through a folder held open, which leads to that folder whatever has since been done to the path that named
/// it.
Path held_path(const Descriptor& folder) {
    return fmt::format("{}{}", held_prefix, folder.get());
}

/// The name that each folder held open was chosen by, by its descriptor, for the sentences that name it; and where
/// the files begun in it are noted.
struct ChosenNames {
    std::mutex mutex;
    std::map<int, Path> names;
    std::map<int, Path> notes;
};

ChosenNames& chosen_names() {
    static ChosenNames names;
    return names;
}

/// Held as long as a `ChosenFile` is, and known by its name meanwhile.
std::shared_ptr<const Descriptor> held_as(int opened, const Path& name, const Path& notes) {
    auto* held = new Descriptor{opened};
    {
        auto& chosen = chosen_names();
        const std::scoped_lock lock{chosen.mutex};
        chosen.names.insert_or_assign(held->get(), name);
        if (!notes.empty()) {
            chosen.notes.insert_or_assign(held->get(), notes);
        }
    }
    return std::shared_ptr<const Descriptor>{held, [](const Descriptor* folder) {
                                                 {
                                                     auto& chosen = chosen_names();
                                                     const std::scoped_lock lock{chosen.mutex};
                                                     chosen.names.erase(folder->get());
                                                     chosen.notes.erase(folder->get());
                                                 }
                                                 delete folder;
                                             }};
}

/// The descriptor of the folder held open that the path leads through, if it leads through one.
std::optional<int> held_descriptor(std::string_view text) {
    if (!text.starts_with(held_prefix)) {
        return std::nullopt;
    }
    const auto end = text.find('/', held_prefix.size());
    int descriptor = -1;
    const auto digits = text.substr(held_prefix.size(), end - held_prefix.size());
    if (std::from_chars(digits.data(), digits.data() + digits.size(), descriptor).ec != std::errc{}) {
        return std::nullopt;
    }
    return descriptor;
}

Identity identity(const struct stat& found) {
    return {found.st_dev, found.st_ino};
}

std::optional<Identity> identity_at(int folder, const char* name, int flags) {
    struct stat found{};
    if (fstatat(folder, name, &found, flags) < 0) {
        return std::nullopt;
    }
    return identity(found);
}

struct Kept {
    std::vector<std::pair<Identity, const std::string*>> folders;
    std::vector<std::pair<Identity, const std::string*>> files;
};

Kept identities(const std::vector<KeptPlaces>& kept) {
    Kept found;
    for (const auto& place : kept) {
        for (const auto& folder : place.folders) {
            if (const auto id = identity_of(folder)) {
                found.folders.emplace_back(*id, &place.refusal);
            }
        }
        for (const auto& file : place.files) {
            if (const auto id = identity_of(file)) {
                found.files.emplace_back(*id, &place.refusal);
            }
        }
    }
    return found;
}

void refuse_if_kept(const std::vector<std::pair<Identity, const std::string*>>& kept, Identity id) {
    for (const auto& [place, refusal] : kept) {
        if (place == id) {
            refuse("{}", *refusal);
        }
    }
}

/// The folder and every folder above it, up to the root of the whole tree, as they are on the disk: a second path to
/// a kept folder, by a bind mount or a link, is the same folder.
void refuse_within_kept(const Descriptor& folder, const Kept& kept) {
    auto id = identity_at(folder.get(), "", AT_EMPTY_PATH);
    std::optional<Descriptor> above;
    for (int step = 0; id && step < most_folders_above; ++step) {
        refuse_if_kept(kept.folders, *id);
        const int from = above ? above->get() : folder.get();
        const int parent = openat(from, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (parent < 0) {
            return;
        }
        above.emplace(parent);
        const auto parent_id = identity_at(parent, "", AT_EMPTY_PATH);
        if (parent_id == id) {
            return;
        }
        id = parent_id;
    }
}

/// Checks the folder that the name stands in or, where that is missing, the nearest one above it that exists, so that
/// a name in a kept folder is refused for being there.
void refuse_nearest_within_kept(const Path& name, const Kept& kept) {
    for (auto above = name.parent_path(); !above.empty(); above = above.parent_path()) {
        if (const int found = open(above.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC); found >= 0) {
            refuse_within_kept(Descriptor{found}, kept);
            return;
        }
        if (above == above.root_path()) {
            return;
        }
    }
}

/// Opens the folder as it is now and checks that one, or the nearest that exists.
std::shared_ptr<const Descriptor> open_checked_folder(const Path& folder, const Kept& kept, const Path& notes) {
    const int opened = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (opened < 0) {
        const int error = errno;
        refuse_nearest_within_kept(folder, kept);
        throw unsaved(folder, error);
    }
    auto held = held_as(opened, folder, notes);
    refuse_within_kept(*held, kept);
    return held;
}

/// Follows the link at the name, and any link it leads to, as the kernel follows them when a file is made through
/// them: a relative link from the folder it stands in, and whether or not its end exists yet. GTK's printing, for one,
/// makes the file that a link names, so a link into a kept folder is refused even where nothing stands at its end.
void refuse_where_links_lead(const Descriptor& folder, const std::string& name, const Kept& kept) {
    auto at = held_path(folder) / name;
    for (int step = 0; step < most_links_followed; ++step) {
        std::error_code not_a_link;
        const auto target = fs::read_symlink(at, not_a_link);
        if (not_a_link) {
            return;
        }
        at = target.is_absolute() ? target : at.parent_path() / target;
        refuse_nearest_within_kept(at, kept);
        if (const auto end = identity_at(AT_FDCWD, at.c_str(), AT_SYMLINK_NOFOLLOW)) {
            refuse_if_kept(kept.files, *end);
        }
    }
}

bool is_kernels_own(const Descriptor& folder) {
    struct statfs found{};
    return fstatfs(folder.get(), &found) == 0 && (found.f_type == PROC_SUPER_MAGIC || found.f_type == SYSFS_MAGIC);
}

} // namespace

std::optional<Identity> identity_of(const Path& path) {
    return identity_at(AT_FDCWD, path.c_str(), 0);
}

Path ChosenFile::folder() const {
    return held_path(*folder_);
}

ChosenFile checked_target(std::string_view text, const std::vector<KeptPlaces>& kept, const Path& notes) {
    auto path = checked_path(text);
    require(path.is_absolute(), "Choose where to save the file: {} isn't a full path.", path.native());
    const auto name = path.filename();
    require(!name.empty() && name != "." && name != "..", "{} isn't a file that can be replaced. Choose another name.",
            path.native());

    const auto found = identities(kept);
    auto folder = open_checked_folder(path.parent_path(), found, notes);
    // The kernel's own files, such as /proc/self/mem, look like files, but none is a place for a file of the user's.
    require(!is_kernels_own(*folder), "{} isn't a file that can be replaced. Choose another name.", path.native());

    struct stat link{};
    if (fstatat(folder->get(), name.c_str(), &link, AT_SYMLINK_NOFOLLOW) < 0) {
        if (errno != ENOENT) {
            throw unsaved(path, errno);
        }
        return {std::move(path), std::move(folder), name.native()};
    }
    struct stat followed{};
    const bool leads_somewhere = fstatat(folder->get(), name.c_str(), &followed, 0) == 0;
    // A link that leads nowhere is replaced like a file; one that leads to itself leads nowhere that can be saved.
    const bool dangles = !leads_somewhere && errno == ENOENT;
    if (S_ISLNK(link.st_mode)) {
        // A command replaces only the link, but whatever leads to a kept place is refused, so that no one is led to
        // think the file there was saved, and so that a print, which writes through the link, writes nothing there.
        refuse_where_links_lead(*folder, name.native(), found);
    }
    if (leads_somewhere) {
        refuse_if_kept(found.files, identity(followed));
    }
    require(leads_somewhere ? S_ISREG(followed.st_mode) : S_ISLNK(link.st_mode) && dangles,
            "{} isn't a file that can be replaced. Choose another name.", path.native());
    return {std::move(path), std::move(folder), name.native()};
}

ChosenFile checked_folder(const Path& folder, const std::vector<KeptPlaces>& kept, const Path& notes) {
    auto held = open_checked_folder(folder, identities(kept), notes);
    return {folder, std::move(held), ""};
}

Path shown(const Path& path) {
    const auto& text = path.native();
    if (!text.starts_with(held_prefix)) {
        return path;
    }
    const auto end = text.find('/', held_prefix.size());
    const auto descriptor = held_descriptor(text);
    if (!descriptor) {
        return path;
    }
    auto& chosen = chosen_names();
    const std::scoped_lock lock{chosen.mutex};
    const auto found = chosen.names.find(*descriptor);
    if (found == chosen.names.end()) {
        return path;
    }
    return end == std::string::npos ? found->second : Path{found->second.native() + text.substr(end)};
}

bool is_held(std::string_view path) {
    return path.starts_with(held_prefix);
}

std::optional<ChosenFolder> chosen_folder_of(const Path& path) {
    const auto descriptor = held_descriptor(path.native());
    if (!descriptor) {
        return std::nullopt;
    }
    auto& chosen = chosen_names();
    const std::scoped_lock lock{chosen.mutex};
    const auto notes = chosen.notes.find(*descriptor);
    if (notes == chosen.notes.end()) {
        return std::nullopt;
    }
    return ChosenFolder{chosen.names.at(*descriptor), notes->second};
}

} // namespace quorin::platform
