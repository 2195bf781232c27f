// A connection to one SQLite file, used by one thread at a time. Statements are prepared once and take their values
// as bound parameters: ?1, ?2 and so on, or :member with `db::fields`.
#pragma once

#include "db/statement.h"
#include "platform/files.h"

#include <memory>

namespace quorin::db {

class Connection {
public:
    enum class Access { read_only, read_write, create };

    Connection(const Path& path, Access access);
    /// Empty, and gone when closed: for a schema to compare with.
    static Connection in_memory();
    Connection(Connection&&) noexcept;
    Connection& operator=(Connection&&) noexcept;
    ~Connection();

    /// Returns how many rows the statement changed.
    template <class... Values>
    std::int64_t execute(std::string_view sql, const Values&... values) {
        auto statement = run(sql, values...);
        while (statement.step()) {
        }
        return changed_rows();
    }

    /// Returns the new row's id.
    template <class... Values>
    RowId insert(std::string_view sql, const Values&... values) {
        execute(sql, values...);
        return last_row_id();
    }

    /// The first row, if there is one.
    template <class Row, class... Values>
    std::optional<Row> find(std::string_view sql, const Values&... values) {
        auto statement = run(sql, values...);
        return statement.step() ? std::optional<Row>{std::in_place, statement.template row<Row>()} : std::nullopt;
    }

    /// The first row of a query that always has one.
    template <class Row, class... Values>
    Row one(std::string_view sql, const Values&... values) {
        auto statement = run(sql, values...);
        if (!statement.step()) {
            throw AppError{AppError::Kind::Db, "Query returned no rows"};
        }
        return statement.template row<Row>();
    }

    template <class... Values>
    bool exists(std::string_view sql, const Values&... values) {
        return run(sql, values...).step();
    }

    /// Streams the rows: `for (const auto& [id, name] : books.rows<std::pair<RowId, std::string>>(...))`.
    template <class Row, class... Values>
    Rows<Row> rows(std::string_view sql, const Values&... values) {
        return Rows<Row>{run(sql, values...)};
    }

    template <class Row, class... Values>
    std::vector<Row> all(std::string_view sql, const Values&... values) {
        std::vector<Row> found;
        for (auto&& row : rows<Row>(sql, values...)) {
            found.push_back(std::move(row));
        }
        return found;
    }

    /// Several statements without parameters. They are not cached.
    void execute_script(const std::string& sql);

    /// False too after SQLite has rolled back by itself, as it may on a full disk.
    bool is_in_transaction() const;
    /// Of every row this connection has inserted, updated or deleted: it grows whenever the books may have changed.
    std::int64_t rows_written() const;
    /// From now on a text or blob larger than this fails to be read, before any memory is taken for it.
    void limit_values(int bytes);
    sqlite3* handle() const;

private:
    Connection();
    void open(const char* file, int flags);

    template <class... Values>
    Statement run(std::string_view sql, const Values&... values) {
        auto statement = prepare(sql);
        statement.bind_all(values...);
        return statement;
    }

    Statement prepare(std::string_view sql);
    std::int64_t changed_rows() const;
    RowId last_row_id() const;

    struct State;
    std::unique_ptr<State> state_;
};

/// Rolls back unless committed. Inside another transaction it is a savepoint, so operations compose.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    void commit();

private:
    Connection& connection_;
    bool nested_;
    bool committed_ = false;
};

/// While it lasts, the connection's statements together run at most about `steps` of SQLite's instructions, and the
/// one that would go past fails as interrupted. A file from elsewhere may hold a view or a trigger that never ends.
class WorkLimit {
public:
    WorkLimit(Connection& connection, std::uint64_t steps);
    WorkLimit(const WorkLimit&) = delete;
    WorkLimit& operator=(const WorkLimit&) = delete;
    ~WorkLimit();

private:
    static int on_progress(void* limit);

    Connection& connection_;
    std::uint64_t remaining_;
};

/// While it lasts, a long transaction keeps its pages in memory until the commit. With the usual cache they overflow
/// into the log, where SQLite must then search for each one that it needs again.
class LargeCache {
public:
    explicit LargeCache(Connection& connection);
    LargeCache(const LargeCache&) = delete;
    LargeCache& operator=(const LargeCache&) = delete;
    ~LargeCache();

private:
    Connection& connection_;
    std::string restore_;
};

} // namespace quorin::db
