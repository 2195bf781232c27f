#include "db/statement.h"

#include "base/amount_bound.h"
#include "platform/files.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace quorin::db {

AppError last_error(sqlite3* connection) {
    const int code = sqlite3_extended_errcode(connection);
    const std::string description = sqlite3_errmsg(connection);
    if ((code & 0xff) == SQLITE_AUTH) {
        // Only an accountant's copy has an authorizer.
        return {AppError::Kind::Db,
                "This is an accountant's copy, so it only takes journal entries and new accounts, which you send back "
                "to your client. Anything else has to be changed in your client's own books.",
                code};
    }
    if (description == "integer overflow") {
        return amounts_too_large_error();
    }
    // SQLite undoes what a failed write had begun. A failed sync is the exception, and `fail_step` sees to it.
    const int system_error = sqlite3_system_errno(connection);
    const bool no_room = system_error == ENOSPC || system_error == EDQUOT || system_error == EFBIG;
    if ((code & 0xff) == SQLITE_FULL || ((code & 0xff) == SQLITE_IOERR && no_room)) {
        return {AppError::Kind::Db, std::string{disk_full_sentence}, SQLITE_FULL};
    }
    // Books in a folder that may not be written can't keep their log beside them.
    if ((code & 0xff) == SQLITE_READONLY) {
        const Path file = sqlite3_db_filename(connection, "main");
        const bool folder = code == SQLITE_READONLY_DIRECTORY || code == SQLITE_READONLY_CANTINIT ||
                            code == SQLITE_READONLY_CANTLOCK || access(file.c_str(), W_OK) == 0;
        return {AppError::Kind::Db, platform::unsaved(folder ? file.parent_path() : file, EACCES).text(), code};
    }
    // What is still locked after the busy wait is held by another program, such as a copy of the file being made.
    if ((code & 0xff) == SQLITE_BUSY) {
        return {AppError::Kind::Db, std::string{books_locked_sentence}, code};
    }
    if ((code & 0xff) == SQLITE_IOERR && code != SQLITE_IOERR_NOMEM) {
        return {AppError::Kind::Db, std::string{disk_failed_sentence}, code};
    }
    return {AppError::Kind::Db, description, code};
}

bool is_full_disk(const AppError& error) {
    switch (error.kind()) {
    case AppError::Kind::Db:
        return (error.code() & 0xff) == SQLITE_FULL;
    case AppError::Kind::Io:
        return error.code() == ENOSPC || error.code() == EDQUOT;
    default:
        return false;
    }
}

bool is_failed_disk(const AppError& error) {
    switch (error.kind()) {
    case AppError::Kind::Db:
        return (error.code() & 0xff) == SQLITE_IOERR && error.code() != SQLITE_IOERR_NOMEM;
    case AppError::Kind::Io:
        return error.code() == EIO;
    default:
        return false;
    }
}

bool is_not_a_database(const AppError& error) {
    return error.kind() == AppError::Kind::Db && (error.code() & 0xff) == SQLITE_NOTADB;
}

namespace {

/// A commit whose sync failed is undone in memory only. It stands whole in the log, from where it would come back
/// after a crash, beside the entry that the user has made again. Emptying the log makes the failure final.
[[noreturn]] void fail_step(sqlite3* connection) {
    const auto error = last_error(connection);
    if (error.code() == SQLITE_IOERR_FSYNC && sqlite3_get_autocommit(connection) != 0 &&
        sqlite3_wal_checkpoint_v2(connection, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK) {
        throw AppError{AppError::Kind::Db,
                       "The disk failed, so this may or may not have been saved. Once the disk is working, restart "
                       "the program and check before you enter it again.",
                       error.code()};
    }
    throw AppError{error};
}

} // namespace

Statement::~Statement() {
    if (handle_ == nullptr) {
        return;
    }
    if (in_use_ == nullptr) {
        sqlite3_finalize(handle_);
        return;
    }
    sqlite3_reset(handle_);
    sqlite3_clear_bindings(handle_);
    *in_use_ = false;
}

bool Statement::step() {
    const int result = sqlite3_step(handle_);
    if (result != SQLITE_ROW && result != SQLITE_DONE) {
        fail_step(sqlite3_db_handle(handle_));
    }
    return result == SQLITE_ROW;
}

void Statement::check(int result) const {
    if (result != SQLITE_OK) {
        throw last_error(sqlite3_db_handle(handle_));
    }
}

void Statement::expect_parameters(std::size_t count) const {
    // SQLite would take a parameter that nobody bound for NULL.
    if (static_cast<std::size_t>(sqlite3_bind_parameter_count(handle_)) != count) {
        throw std::logic_error{fmt::format("{} values don't fit the parameters of: {}", count, sqlite3_sql(handle_))};
    }
}

int Statement::parameter_index(std::string_view name) const {
    return sqlite3_bind_parameter_index(handle_, std::string{":"}.append(name).c_str());
}

void Statement::bind_null(int index) {
    check(sqlite3_bind_null(handle_, index));
}

void Statement::bind_amount(int index, Cents value) {
    if (!money::is_within_bound(value.count()) && sqlite3_stmt_readonly(handle_) == 0) {
        throw amounts_too_large_error();
    }
    bind_integer(index, value.count());
}

void Statement::bind_integer(int index, std::int64_t value) {
    check(sqlite3_bind_int64(handle_, index, value));
}

void Statement::bind_text(int index, std::string_view value) {
    // An empty view may have no address, which SQLite would bind as NULL.
    const char* start = value.empty() ? "" : value.data();
    check(sqlite3_bind_text64(handle_, index, start, value.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void Statement::bind_blob(int index, std::string_view bytes) {
    check(sqlite3_bind_blob64(handle_, index, bytes.empty() ? "" : bytes.data(), bytes.size(), SQLITE_TRANSIENT));
}

void Statement::match_columns(int first_column, const std::vector<std::string_view>& members) {
    member_columns_.assign(members.size(), -1);
    for (int column = first_column; column < sqlite3_column_count(handle_); ++column) {
        const std::string_view name = sqlite3_column_name(handle_, column);
        const auto member = std::ranges::find(members, name);
        if (member == members.end()) {
            throw std::logic_error{fmt::format("No member takes the column {} of: {}", name, sqlite3_sql(handle_))};
        }
        member_columns_[member - members.begin()] = column;
    }
}

bool Statement::is_null(int column) const {
    return sqlite3_column_type(handle_, column) == SQLITE_NULL;
}

std::int64_t Statement::integer(int column) const {
    sqlite3_value* value = sqlite3_column_value(handle_, column);
    const int type = sqlite3_value_type(value);
    if (type == SQLITE_FLOAT) {
        // SQLite's + and - turn to floating point where they would overflow.
        throw amounts_too_large_error();
    }
    if (type != SQLITE_INTEGER) {
        invalid_value(column);
    }
    return sqlite3_value_int64(value);
}

std::string_view Statement::text(int column) const {
    sqlite3_value* value = sqlite3_column_value(handle_, column);
    if (sqlite3_value_type(value) != SQLITE_TEXT) {
        invalid_value(column);
    }
    const auto* start = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return {start, static_cast<std::size_t>(sqlite3_value_bytes(value))};
}

std::string_view Statement::blob(int column) const {
    const auto* start = static_cast<const char*>(sqlite3_column_blob(handle_, column));
    return {start, static_cast<std::size_t>(sqlite3_column_bytes(handle_, column))};
}

void Statement::invalid_value(int column) const {
    throw AppError{AppError::Kind::Db, fmt::format("Invalid value in column {}", sqlite3_column_name(handle_, column)),
                   SQLITE_MISMATCH};
}

} // namespace quorin::db
