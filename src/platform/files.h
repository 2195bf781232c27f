// Files and folders. Nothing is replaced until its replacement is whole and on the disk.
#pragma once

#include "base/error.h"
#include "platform/descriptor.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quorin {
using Path = std::filesystem::path;
}

namespace quorin::platform {

/// A path from outside the program. The system would cut it short at a NUL character, so that is refused.
Path checked_path(std::string_view text);

/// Why nothing could be saved at `place`, a file or the folder that was to hold it, in words that name it. A full or
/// failing disk has sentences of its own.
AppError unsaved(const Path& place, int error_number);

/// Why a file that the user chose couldn't be read, in words that name it and say what to do.
AppError unreadable(const Path& file, int error_number);

/// From now on a write past the process's limit on the size of a file fails as on a full disk, rather than ending the
/// process. For start-up.
void fail_writes_past_size_limit();

/// Creates whatever is missing of the folder and its parents; what it creates, only this user can enter.
void create_private_folder(const Path& folder);

/// A refusal to look counts as absent: the operation that follows reports the real error.
bool exists(const Path& path);
bool is_file(const Path& path);
bool is_folder(const Path& path);

/// For a path that the user chose: refuses, in the words of `unreadable`, unless it is a regular file that can be read.
void require_readable(const Path& path);
std::string read_file(const Path& path);
/// For a file that came from elsewhere: it must be a regular file, and no larger than the limit.
std::string read_file(const Path& path, std::size_t size_limit);
/// Replaces the file with these contents, or leaves it as it was.
void replace_file(const Path& path, std::string_view contents);
/// Hands a file that the user chose to `take` a block at a time, refused as `require_readable` refuses.
void read_in_blocks(const Path& path, const std::function<void(std::string_view)>& take);
/// Whether the file has bytes written at the offset, rather than a hole that reads as zeros. A file system that can't
/// say has them everywhere.
bool holds_data_at(const Path& path, std::uint64_t offset);
/// Whether any part of the file is a hole. A file system that can't say has none.
bool has_holes(const Path& path);
/// Writes over `to`, which stays private whatever the permissions of `from`. Only a regular file is copied.
void copy_contents(const Path& from, const Path& to);
/// For cleaning up, where a failure would only hide the error that matters.
void remove_quietly(const Path& path);

/// A new, empty, private file beside its target, removed again unless it is moved into place.
class PendingFile {
public:
    /// The name is the target's, a few random letters and `suffix`, so no two operations share one.
    explicit PendingFile(Path target, std::string_view suffix = ".partial");
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    ~PendingFile();

    /// Whether a file is named like a pending one, or like the archive that the ZIP writer makes beside one, such as a
    /// crash leaves behind.
    static bool is_pending(const Path& path);
    /// Whether it is named so, with this mark at the head of its suffix, as `marked` makes it.
    static bool is_marked(const Path& path, std::string_view mark);
    /// The suffix of a pending file that says, with a mark of eight lowercase hexadecimal digits, whose it is, so
    /// that what a crash leaves of it can be told apart whatever the file's name.
    static std::string marked(std::string_view mark, std::string_view suffix = ".partial");

    const Path& path() const { return path_; }
    void append(std::string_view bytes) const;
    /// Syncs the file and renames it over the target. No database connection may have it open.
    void commit();
    /// The same, to a name in the same folder that wasn't known when the file was begun.
    void commit_as(Path target);
    /// Like `commit`, except that an existing target is left alone and the answer is false.
    bool commit_if_absent();

private:
    bool move_into_place(unsigned rename_flags);
    void forget_note() const;

    Path target_;
    Path path_;
    bool moved_ = false;
    /// Where the file is noted, when it is begun in a folder of the user's.
    Path note_;
};

/// For start-up, before anything is written: removes each file that the notes in `notes` say was begun in a folder of
/// the user's and was neither moved into place nor removed, because the program was ended meanwhile; and what was
/// written beside it (a database's log or journal, the ZIP writer's archive). Only a file that is still the very one
/// that was noted is removed, so a file of the user's, or a link, that has since taken its name is left alone.
void remove_cut_short_writes(const Path& notes);

/// A file written and read back within one operation, in the folder of the file that it goes into. It has no name
/// where the file system allows, so that nothing of it is left if the program is ended meanwhile, and is otherwise
/// named as a pending file is.
class ScratchFile {
public:
    explicit ScratchFile(const Path& beside, std::string_view suffix = ".partial");

    /// Leads to the file while it lives.
    const Path& path() const { return path_; }
    void append(std::string_view bytes) const;

private:
    std::optional<Descriptor> unnamed_;
    std::optional<PendingFile> named_;
    Path path_;
};

/// A file that is held in memory alone, for a library that writes only to a path: nothing it writes there reaches a
/// disk, so what it made can be looked at whole and then written where it belongs, or dropped.
class MemoryFile {
public:
    MemoryFile();

    /// Leads to the file while it lives.
    const Path& path() const { return path_; }
    /// All that has been written to it.
    std::string contents() const;

private:
    Descriptor file_;
    Path path_;
};

} // namespace quorin::platform
