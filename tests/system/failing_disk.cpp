#include "system/failing_disk.h"

#include <sqlite3.h>

#include <map>
#include <optional>
#include <utility>

namespace quorin::test {
namespace {

struct Plan {
    int countdown;
    DiskFault fault;
    bool has_failed = false;
};

// SQLite's callbacks carry nothing of ours.
std::optional<Plan> plan;
sqlite3_vfs* real_vfs;
sqlite3_vfs failing_vfs;

/// A file's real methods with two replaced. Databases have one set of methods, and their logs and journals another.
struct Methods : sqlite3_io_methods {
    const sqlite3_io_methods* real;
};
std::map<const sqlite3_io_methods*, Methods> substitutes;

const sqlite3_io_methods& real_methods(const sqlite3_file* file) {
    return *static_cast<const Methods*>(file->pMethods)->real;
}

bool fails_now(bool is_write) {
    if (!plan || (plan->fault == DiskFault::full && !is_write)) {
        return false;
    }
    const bool fails = --plan->countdown == 0 || (plan->has_failed && plan->fault != DiskFault::glitch);
    plan->has_failed |= fails;
    return fails;
}

int write_file(sqlite3_file* file, const void* bytes, int size, sqlite3_int64 offset) {
    if (!fails_now(/*is_write=*/true)) {
        return real_methods(file).xWrite(file, bytes, size, offset);
    }
    if (plan->fault != DiskFault::full) {
        return SQLITE_IOERR_WRITE;
    }
    real_methods(file).xWrite(file, bytes, size / 2, offset);
    return SQLITE_FULL;
}

/// No power is cut here, so a sync that succeeds needn't wait for the real disk.
int sync_file(sqlite3_file*, int) {
    return fails_now(/*is_write=*/false) ? SQLITE_IOERR_FSYNC : SQLITE_OK;
}

int open_file(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* flags_used) {
    const int result = real_vfs->xOpen(real_vfs, name, file, flags, flags_used);
    if (const auto* real = file->pMethods) {
        auto& methods = substitutes.try_emplace(real, Methods{*real, real}).first->second;
        methods.xWrite = write_file;
        methods.xSync = sync_file;
        file->pMethods = &methods;
    }
    return result;
}

} // namespace

FailingDisk::FailingDisk() {
    real_vfs = sqlite3_vfs_find(nullptr);
    failing_vfs = *real_vfs;
    failing_vfs.zName = "failing";
    failing_vfs.xOpen = open_file;
    sqlite3_vfs_register(&failing_vfs, /*makeDflt=*/1);
}

FailingDisk::~FailingDisk() {
    mend();
    sqlite3_vfs_unregister(&failing_vfs);
    sqlite3_vfs_register(real_vfs, /*makeDflt=*/1);
}

void FailingDisk::fail_at(int nth, DiskFault fault) {
    plan = Plan{nth, fault};
}

bool FailingDisk::mend() {
    const auto ended = std::exchange(plan, std::nullopt);
    return ended && ended->has_failed;
}

} // namespace quorin::test
