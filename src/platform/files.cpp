#include "platform/files.h"

#include "base/text.h"
#include "platform/descriptor.h"
#include "platform/target.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <regex>

namespace quorin::platform {
namespace {

namespace fs = std::filesystem;

/// A rename lasts only once its folder is synced. Some file systems can't sync a folder, and that is no failure.
void sync_folder_of(const Path& path) {
    const int folder = open(path.has_parent_path() ? path.parent_path().c_str() : ".", O_RDONLY | O_CLOEXEC);
    if (folder >= 0 && fsync(Descriptor{folder}.get()) < 0 && errno != EINVAL) {
        throw AppError::io(errno);
    }
}

fs::file_status status_of(const Path& path) {
    std::error_code ignored;
    return fs::status(path, ignored);
}

/// Reads the file to its end, a block at a time; `failed` says what a failed read means.
template <class Take, class Failed>
void read_blocks(const Descriptor& file, Take take, Failed failed) {
    std::array<char, 65536> block{};
    for (;;) {
        const auto size = read(file.get(), block.data(), block.size());
        if (size < 0) {
            throw failed(errno);
        }
        if (size == 0) {
            return;
        }
        take(std::string_view{block.data(), static_cast<std::size_t>(size)});
    }
}

/// A failed read of one of the program's own files is the disk's.
template <class Take>
void read_blocks(const Descriptor& file, Take take) {
    read_blocks(file, take, [](int error) { return AppError::io(error); });
}

void write_all(const Descriptor& file, std::string_view bytes) {
    while (!bytes.empty()) {
        const auto written = write(file.get(), bytes.data(), bytes.size());
        // A file that may grow no more is a disk that is full, as far as the user can tell.
        if (written < 0 && errno == EFBIG) {
            throw AppError::io(ENOSPC);
        }
        bytes.remove_prefix(static_cast<std::size_t>(check(written)));
    }
}

} // namespace

AppError unsaved(const Path& place, int error_number) {
    const auto sentence = [&](std::string_view what, std::string_view then) {
        return AppError{AppError::Kind::Io,
                        fmt::format("{} {}, so nothing was saved. {}", shown(place).native(), what, then),
                        error_number};
    };
    switch (error_number) {
    case EACCES:
    case EPERM:
    case EROFS:
        return sentence("can't be written to",
                        "Choose another place, or get the right to write there, then try again.");
    case ENOENT:
        return sentence("doesn't exist", "Choose another place, then try again.");
    case ENOTDIR:
    case EEXIST:
        return sentence("isn't a folder", "Choose another place, then try again.");
    case EISDIR:
        return sentence("is a folder", "Choose another name, then try again.");
    case ENAMETOOLONG:
        return sentence("has a name too long for this computer", "Choose a shorter name, then try again.");
    case EFBIG:
        return AppError::io(ENOSPC);
    case ENOSPC:
    case EDQUOT:
    case EIO:
        return AppError::io(error_number);
    default:
        return sentence(fmt::format("couldn't be written ({})", std::generic_category().message(error_number)),
                        "Try again, or choose another place.");
    }
}

AppError unreadable(const Path& file, int error_number) {
    const auto sentence = [&](const std::string& what) {
        return AppError{AppError::Kind::Io, fmt::format("{} {}", shown(file).native(), what), error_number};
    };
    switch (error_number) {
    case ENOENT:
        return sentence("doesn't exist. Choose another file.");
    case EACCES:
    case EPERM:
        return sentence("can't be read. Get the right to read it, then try again.");
    case EISDIR:
        return sentence("is a folder. Choose a file in it.");
    case EINVAL:
        return sentence("isn't a file that can be read, but a pipe, a device or the like. Choose a file.");
    case EFBIG:
        return sentence("is larger than any such file, so it wasn't read. Choose the file itself, as it was made.");
    case ENAMETOOLONG:
        return sentence("has a name too long for this computer. Choose a file with a shorter name.");
    default:
        return sentence(fmt::format("couldn't be read ({}). Copy it to another place, then try again.",
                                    std::generic_category().message(error_number)));
    }
}

void fail_writes_past_size_limit() {
    std::signal(SIGXFSZ, SIG_IGN);
}

Path checked_path(std::string_view text) {
    require(text.find('\0') == std::string_view::npos, "A file or folder name can't contain a NUL character.");
    return text;
}

void create_private_folder(const Path& folder) {
    if (is_folder(folder)) {
        return;
    }
    if (folder.has_relative_path() && folder.has_parent_path()) {
        create_private_folder(folder.parent_path());
    }
    if (mkdir(folder.c_str(), S_IRWXU) < 0) {
        const int error = errno;
        if (!is_folder(folder)) {
            // The parents are folders by now, so only the last one can be at fault, unless the name is taken.
            throw error == EEXIST ? unsaved(folder, ENOTDIR) : unsaved(folder.parent_path(), error);
        }
    }
}

bool exists(const Path& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

bool is_file(const Path& path) {
    return fs::is_regular_file(status_of(path));
}

bool is_folder(const Path& path) {
    return fs::is_directory(status_of(path));
}

MemoryFile::MemoryFile()
    : file_(memfd_create("quorin", MFD_CLOEXEC)), path_(fmt::format("/proc/self/fd/{}", file_.get())) {}

std::string MemoryFile::contents() const {
    // Opened afresh by its path, so read from its start.
    return read_file(path_);
}

namespace {

/// Opened to be read, and only if it is a regular file: a pipe would wait for ever to be opened, and a device might
/// never end.
std::unique_ptr<Descriptor> open_to_read(const Path& path) {
    const int opened = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (opened < 0) {
        throw unreadable(path, errno);
    }
    auto file = std::make_unique<Descriptor>(opened);
    struct stat found{};
    if (fstat(file->get(), &found) < 0 || !S_ISREG(found.st_mode)) {
        throw unreadable(path, S_ISDIR(found.st_mode) ? EISDIR : EINVAL);
    }
    return file;
}

/// The system's errors of a file from elsewhere, such as the failing reads of /proc/self/mem, say what is wrong with
/// the file rather than with the disk.
template <class Take>
void read_chosen(const Descriptor& file, const Path& path, Take take) {
    read_blocks(file, take, [&](int error) { return unreadable(path, error); });
}

} // namespace

void require_readable(const Path& path) {
    open_to_read(path);
}

std::string read_file(const Path& path) {
    const Descriptor file{open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    std::string contents;
    read_blocks(file, [&](std::string_view block) { contents += block; });
    return contents;
}

std::string read_file(const Path& path, std::size_t size_limit) {
    std::string contents;
    read_chosen(*open_to_read(path), path, [&](std::string_view block) {
        if (block.size() > size_limit - contents.size()) {
            throw unreadable(path, EFBIG);
        }
        contents += block;
    });
    return contents;
}

void replace_file(const Path& path, std::string_view contents) {
    PendingFile file{path};
    file.append(contents);
    file.commit();
}

void read_in_blocks(const Path& path, const std::function<void(std::string_view)>& take) {
    read_chosen(*open_to_read(path), path, take);
}

bool holds_data_at(const Path& path, std::uint64_t offset) {
    const auto file = open_to_read(path);
    const auto data = lseek(file->get(), static_cast<off_t>(offset), SEEK_DATA);
    // Past the last data there is no more of it; a file system without holes refuses to look.
    if (data < 0) {
        return errno != ENXIO;
    }
    return static_cast<std::uint64_t>(data) == offset;
}

bool has_holes(const Path& path) {
    const auto file = open_to_read(path);
    struct stat found{};
    const auto hole = lseek(file->get(), 0, SEEK_HOLE);
    return fstat(file->get(), &found) == 0 && hole >= 0 && hole < found.st_size;
}

void copy_contents(const Path& from, const Path& to) {
    const auto source = open_to_read(from);
    const int opened = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (opened < 0) {
        throw unsaved(to, errno);
    }
    const Descriptor copy{opened};
    read_chosen(*source, from, [&](std::string_view block) { write_all(copy, block); });
}

void remove_quietly(const Path& path) {
    unlink(path.c_str());
}

namespace {

/// What a note holds, each part ended by a NUL, since a path may hold any other byte.
struct Note {
    Path folder;
    Identity folder_identity;
    std::string name;
};

std::string written(const Note& note) {
    return fmt::format("{}{}{}{}{}{}{}{}", note.folder.native(), '\0', note.folder_identity.device, '\0',
                       note.folder_identity.inode, '\0', note.name, '\0');
}

std::optional<Note> read_note(const std::string& text) {
    const auto parts = text::split(text, std::string_view{"\0", 1});
    const auto number = [&](std::string_view part) {
        std::uint64_t value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        return error == std::errc{} && end == part.data() + part.size() ? std::optional{value} : std::nullopt;
    };
    if (parts.size() != 5 || !parts[4].empty() || parts[3].empty() || parts[3].find('/') != std::string_view::npos ||
        parts[3] == "." || parts[3] == "..") {
        return std::nullopt;
    }
    const auto device = number(parts[1]);
    const auto inode = number(parts[2]);
    if (!device || !inode) {
        return std::nullopt;
    }
    return Note{
        Path{std::string{parts[0]}}, {static_cast<dev_t>(*device), static_cast<ino_t>(*inode)}, std::string{parts[3]}};
}

/// Removes the noted file, if it is still a file there, and what was made beside it under its name: a database's log
/// and journal, and the ZIP writer's archive under six more random letters. A link is never followed.
void remove_begun(const Descriptor& folder, const Note& note) {
    const auto remove_if_file = [&](const std::string& name) {
        struct stat found{};
        if (fstatat(folder.get(), name.c_str(), &found, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(found.st_mode)) {
            unlinkat(folder.get(), name.c_str(), 0);
        }
    };
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        remove_if_file(note.name + suffix);
    }
    const int listed = openat(folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (DIR* entries = listed >= 0 ? fdopendir(listed) : nullptr) {
        std::vector<std::string> archives;
        while (const dirent* entry = readdir(entries)) {
            const std::string_view name = entry->d_name;
            if (name.size() == note.name.size() + 7 && name.starts_with(note.name + ".")) {
                archives.emplace_back(name);
            }
        }
        closedir(entries);
        std::ranges::for_each(archives, remove_if_file);
    } else if (listed >= 0) {
        close(listed);
    }
    remove_if_file(note.name);
}

/// Notes a file about to be made in a folder of the user's, and returns where. A note that can't be written is no
/// reason not to write the file.
Path note_begun(const ChosenFolder& chosen, const Path& file) try {
    const auto folder = identity_of(file.parent_path());
    if (!folder) {
        return {};
    }
    create_private_folder(chosen.notes);
    auto name = (chosen.notes / "XXXXXX.note").native();
    const int created = mkostemps(name.data(), 5, O_CLOEXEC);
    if (created < 0) {
        return {};
    }
    const Descriptor note{created};
    write_all(note, written({chosen.name, *folder, file.filename().native()}));
    check(fsync(note.get()));
    sync_folder_of(name);
    return name;
} catch (const AppError&) {
    return {};
}

/// Six letters or digits, as `mkstemp` chooses them, but known before the file is made so that it can be noted first.
std::string random_letters() {
    static constexpr std::string_view letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 random{std::random_device{}()};
    std::string chosen(6, ' ');
    for (auto& letter : chosen) {
        letter = letters[random() % letters.size()];
    }
    return chosen;
}

} // namespace

PendingFile::PendingFile(Path target, std::string_view suffix) : target_(std::move(target)) {
    // In a folder of the user's the file is noted before it is made, so that an end at any moment leaves nothing
    // there that the next start doesn't know of.
    const auto chosen = chosen_folder_of(target_);
    for (int tries = 0;; ++tries) {
        path_ = fmt::format("{}.{}{}", target_.native(), random_letters(), suffix);
        note_ = chosen ? note_begun(*chosen, path_) : Path{};
        const int created = open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (created >= 0) {
            const Descriptor closed_at_once{created};
            return;
        }
        const int error = errno;
        forget_note();
        if (error != EEXIST || tries == 100) {
            throw unsaved(target_.parent_path(), error);
        }
    }
}

void PendingFile::forget_note() const {
    if (!note_.empty()) {
        remove_quietly(note_);
    }
}

void remove_cut_short_writes(const Path& notes) {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator{notes, ignored}) {
        std::string text;
        try {
            text = read_file(entry.path(), 64 << 10);
        } catch (const AppError&) {
            continue;
        }
        if (const auto note = read_note(text)) {
            // The folder as it was chosen, if it is still the same folder: a link put in its place leads elsewhere.
            const int opened = open(note->folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            struct stat found{};
            if (opened >= 0) {
                const Descriptor folder{opened};
                if (fstat(folder.get(), &found) == 0 && Identity{found.st_dev, found.st_ino} == note->folder_identity) {
                    remove_begun(folder, *note);
                }
            }
        }
        remove_quietly(entry.path());
    }
}

ScratchFile::ScratchFile(const Path& beside, std::string_view suffix) {
    const int unnamed = open(beside.parent_path().c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (unnamed >= 0) {
        unnamed_.emplace(unnamed);
        path_ = fmt::format("/proc/self/fd/{}", unnamed);
    } else {
        path_ = named_.emplace(beside, suffix).path();
    }
}

void ScratchFile::append(std::string_view bytes) const {
    if (unnamed_) {
        write_all(*unnamed_, bytes);
    } else {
        named_->append(bytes);
    }
}

namespace {

/// The target's name, six random letters, perhaps a mark, and the suffix; the ZIP writer makes the archive beside its
/// pending file, under six more random letters. Other programs write ".tmp" files too, so one counts only when it has
/// no name before the random letters.
const std::regex& pending_name() {
    static const std::regex pending{
        R"(.*\.\w{6}(?:\.([0-9a-f]{8}))?(?:\.books\.partial|\.partial(?:\.\w{6})?)|\.\w{6}\..*\.tmp)"};
    return pending;
}

} // namespace

bool PendingFile::is_pending(const Path& path) {
    return std::regex_match(path.filename().native(), pending_name());
}

bool PendingFile::is_marked(const Path& path, std::string_view mark) {
    const auto name = path.filename().native();
    std::smatch parts;
    return std::regex_match(name, parts, pending_name()) && parts.str(1) == mark;
}

std::string PendingFile::marked(std::string_view mark, std::string_view suffix) {
    return fmt::format(".{}{}", mark, suffix);
}

PendingFile::~PendingFile() {
    if (!moved_) {
        remove_quietly(path_);
    }
    forget_note();
}

void PendingFile::append(std::string_view bytes) const {
    write_all(Descriptor{open(path_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC)}, bytes);
}

void PendingFile::commit() {
    move_into_place(0);
}

void PendingFile::commit_as(Path target) {
    target_ = std::move(target);
    commit();
}

bool PendingFile::commit_if_absent() {
    return move_into_place(RENAME_NOREPLACE);
}

bool PendingFile::move_into_place(unsigned rename_flags) {
    check(fsync(Descriptor{open(path_.c_str(), O_RDONLY | O_CLOEXEC)}.get()));
    int result = renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target_.c_str(), rename_flags);
    if (result < 0 && errno == EINVAL && rename_flags != 0) {
        // A network file system has no rename that refuses to replace.
        if (platform::exists(target_)) {
            return false;
        }
        result = std::rename(path_.c_str(), target_.c_str());
    }
    if (result < 0 && errno == EEXIST && rename_flags != 0) {
        return false;
    }
    if (result < 0) {
        throw unsaved(target_, errno);
    }
    moved_ = true;
    sync_folder_of(target_);
    forget_note();
    return true;
}

} // namespace quorin::platform
