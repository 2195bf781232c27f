#include "db/connection.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/mman.h>

#include <cerrno>
#include <mutex>
#include <unordered_map>

namespace quorin::db {
namespace {

constexpr int busy_timeout_ms = 5000;
/// How many instructions SQLite runs between calls of a work limit.
constexpr int steps_between_checks = 1000;

struct SqlHash : std::hash<std::string_view> {
    using is_transparent = void;
};

int open_flags(Connection::Access access) {
    switch (access) {
    case Connection::Access::read_only:
        return SQLITE_OPEN_READONLY;
    case Connection::Access::read_write:
        return SQLITE_OPEN_READWRITE;
    case Connection::Access::create:
        break;
    }
    return SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
}

sqlite3_stmt* compile(sqlite3* connection, std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK) {
        throw last_error(connection);
    }
    return statement;
}

/// SQLite shares a log's index among connections by mapping its "-shm" file, which it lengthens by writing one byte in
/// each page. On a disk of small blocks, or on tmpfs, the rest of the page stays a hole, and when the disk is full the
/// first write into the mapping can't be backed: the kernel ends the whole program with SIGBUS. Setting the blocks
/// aside before the mapping turns that into an error that SQLite reports, and the program says the disk is full.
void* backed_mmap(void* address, size_t length, int protection, int flags, int descriptor, off_t offset) {
    if ((protection & PROT_WRITE) != 0 && (flags & MAP_SHARED) != 0) {
        int result = 0;
        do {
            result = fallocate(descriptor, 0, offset, static_cast<off_t>(length));
        } while (result < 0 && errno == EINTR);
        // A file system that can't set blocks aside is left to back the mapping as it can.
        if (result < 0 && (errno == ENOSPC || errno == EDQUOT || errno == EFBIG)) {
            return MAP_FAILED;
        }
    }
    return mmap(address, length, protection, flags, descriptor, offset);
}

void back_shared_memory() {
    static std::once_flag once;
    std::call_once(once, [] {
        auto* system = sqlite3_vfs_find(nullptr);
        if (system != nullptr && system->iVersion >= 3 && system->xSetSystemCall != nullptr) {
            system->xSetSystemCall(system, "mmap", reinterpret_cast<sqlite3_syscall_ptr>(&backed_mmap));
        }
    });
}

} // namespace

struct Connection::State {
    struct Cached {
        sqlite3_stmt* statement;
        bool in_use = false;
    };

    sqlite3* handle = nullptr;
    std::unordered_map<std::string, Cached, SqlHash, std::equal_to<>> cache;

    ~State() {
        for (const auto& [sql, cached] : cache) {
            sqlite3_finalize(cached.statement);
        }
        sqlite3_close(handle);
    }
};

Connection::Connection() : state_(std::make_unique<State>()) {}

Connection::Connection(const Path& path, Access access) : Connection() {
    // An absolute path can't be taken for a "file:" address, whatever options SQLite was built with.
    open(std::filesystem::absolute(platform::checked_path(path.native())).c_str(), open_flags(access));
}

Connection Connection::in_memory() {
    Connection connection;
    connection.open(":memory:", open_flags(Access::create));
    return connection;
}

void Connection::open(const char* file, int flags) {
    back_shared_memory();
    if (sqlite3_open_v2(file, &state_->handle, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        throw last_error(state_->handle);
    }
    sqlite3_busy_timeout(state_->handle, busy_timeout_ms);
    // Any file may have come from elsewhere, as a backup or from a client.
    sqlite3_db_config(state_->handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(state_->handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
}

Connection::Connection(Connection&&) noexcept = default;
Connection& Connection::operator=(Connection&&) noexcept = default;
Connection::~Connection() = default;

void Connection::execute_script(const std::string& sql) {
    if (sqlite3_exec(state_->handle, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw last_error(state_->handle);
    }
}

bool Connection::is_in_transaction() const {
    return sqlite3_get_autocommit(state_->handle) == 0;
}

std::int64_t Connection::rows_written() const {
    return sqlite3_total_changes64(state_->handle);
}

sqlite3* Connection::handle() const {
    return state_->handle;
}

Statement Connection::prepare(std::string_view sql) {
    auto found = state_->cache.find(sql);
    if (found == state_->cache.end()) {
        found = state_->cache.emplace(sql, State::Cached{compile(state_->handle, sql)}).first;
    }
    auto& cached = found->second;
    if (std::exchange(cached.in_use, true)) {
        return {compile(state_->handle, sql), nullptr};
    }
    return {cached.statement, &cached.in_use};
}

std::int64_t Connection::changed_rows() const {
    return sqlite3_changes64(state_->handle);
}

RowId Connection::last_row_id() const {
    return sqlite3_last_insert_rowid(state_->handle);
}

Transaction::Transaction(Connection& connection) : connection_(connection), nested_(connection.is_in_transaction()) {
    connection_.execute(nested_ ? "SAVEPOINT nested" : "BEGIN DEFERRED");
}

Transaction::~Transaction() {
    if (!committed_ && connection_.is_in_transaction()) {
        // The error that brought us here is the one to report, so this one is dropped.
        const char* undo = nested_ ? "ROLLBACK TO nested; RELEASE nested" : "ROLLBACK";
        sqlite3_exec(connection_.handle(), undo, nullptr, nullptr, nullptr);
    }
}

void Transaction::commit() {
    connection_.execute(nested_ ? "RELEASE nested" : "COMMIT");
    committed_ = true;
}

void Connection::limit_values(int bytes) {
    sqlite3_limit(handle(), SQLITE_LIMIT_LENGTH, bytes);
}

WorkLimit::WorkLimit(Connection& connection, std::uint64_t steps)
    : connection_(connection), remaining_(steps / steps_between_checks) {
    sqlite3_progress_handler(connection_.handle(), steps_between_checks, on_progress, this);
}

WorkLimit::~WorkLimit() {
    sqlite3_progress_handler(connection_.handle(), 0, nullptr, nullptr);
}

int WorkLimit::on_progress(void* limit) {
    auto& remaining = static_cast<WorkLimit*>(limit)->remaining_;
    if (remaining == 0) {
        return 1;
    }
    --remaining;
    return 0;
}

LargeCache::LargeCache(Connection& connection)
    : connection_(connection),
      restore_(fmt::format("PRAGMA cache_size = {}", connection.one<std::int64_t>("PRAGMA cache_size"))) {
    connection_.execute_script("PRAGMA cache_size = -65536"); // A negative size is in KiB.
}

LargeCache::~LargeCache() {
    sqlite3_exec(connection_.handle(), restore_.c_str(), nullptr, nullptr, nullptr);
}

} // namespace quorin::db
