// One run of a prepared statement: values bound in, rows read out.
#pragma once

#include "base/date.h"
#include "base/money.h"
#include "base/record.h"

#include <concepts>
#include <string>
#include <tuple>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

namespace quorin::db {

/// Bytes that are stored as a BLOB rather than as text.
struct Blob {
    std::string bytes;
};

template <class T>
struct Fields {
    const T& record;
};

/// Binds each ":member" of a statement from the record. Such a statement takes no numbered parameters.
template <record::Record T>
Fields<T> fields(const T& record) {
    return {record};
}

/// What fits in one column.
template <class T>
inline constexpr bool is_column = std::integral<T> || record::Enum<T> || std::same_as<T, std::string> ||
                                  std::same_as<T, Cents> || std::same_as<T, Date> || std::same_as<T, Blob>;
template <class T>
inline constexpr bool is_column<std::optional<T>> = is_column<T>;

/// The connection's last failure, as the user should read it.
AppError last_error(sqlite3* connection);

/// Whether SQLite or the system found no room on the disk.
bool is_full_disk(const AppError& error);
/// Whether the disk failed under a read or a write.
bool is_failed_disk(const AppError& error);
/// Whether the file that was opened isn't an SQLite database at all.
bool is_not_a_database(const AppError& error);

class Statement {
public:
    /// `in_use` is the cache's mark on a borrowed statement, or null for one that this run owns.
    Statement(sqlite3_stmt* handle, bool* in_use) : handle_(handle), in_use_(in_use) {}
    Statement(Statement&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)), in_use_(other.in_use_) {}
    Statement& operator=(Statement&&) = delete;
    ~Statement();

    template <class... Values>
    void bind_all(const Values&... values) {
        expect_parameters(sizeof...(values));
        [[maybe_unused]] int index = 0;
        (bind(++index, values), ...);
    }

    template <class T>
    void bind_all(const Fields<T>& named) {
        std::size_t bound = 0;
        record::for_each_field(named.record, [&]<class Member>(const record::Field& field, const Member& member) {
            if constexpr (is_column<Member>) {
                if (const int index = parameter_index(field.column)) {
                    bind(index, member);
                    ++bound;
                }
            }
        });
        expect_parameters(bound);
    }

    /// False when there are no more rows.
    bool step();

    /// The current row as one value, as a record (by column name) or as a tuple (by position; a record in last place
    /// takes the remaining columns). Every column must find a member; members without a column stay empty.
    template <class Row>
    Row row() {
        Row result{};
        int column = 0;
        if constexpr (record::Tuple<Row>) {
            std::apply([&](auto&... parts) { (read_part(column++, parts), ...); }, result);
        } else {
            read_part(column, result);
        }
        return result;
    }

private:
    template <class T>
    void bind(int index, const T& value) {
        if constexpr (std::same_as<T, std::nullopt_t>) {
            bind_null(index);
        } else if constexpr (record::is_a<T, std::optional>) {
            value ? bind(index, *value) : bind_null(index);
        } else if constexpr (std::integral<T>) {
            bind_integer(index, static_cast<std::int64_t>(value));
        } else if constexpr (std::same_as<T, Cents>) {
            bind_amount(index, value);
        } else if constexpr (std::same_as<T, Date>) {
            bind_text(index, value.iso());
        } else if constexpr (record::Enum<T>) {
            bind_text(index, to_text(value));
        } else if constexpr (std::same_as<T, Blob>) {
            bind_blob(index, value.bytes);
        } else {
            bind_text(index, value);
        }
    }

    template <class T>
    void read_part(int column, T& out) {
        if constexpr (record::Record<T>) {
            read_record(column, out);
        } else {
            read(column, out);
        }
    }

    template <class T>
    void read_record(int first_column, T& out) {
        if (member_columns_.empty()) {
            std::vector<std::string_view> members;
            record::for_each_field(out, [&]<class Member>(const record::Field& field, Member&) {
                if constexpr (is_column<Member>) {
                    members.push_back(field.column);
                }
            });
            match_columns(first_column, members);
        }
        const int* next = member_columns_.data();
        record::for_each_field(out, [&]<class Member>(const record::Field&, Member& member) {
            if constexpr (is_column<Member>) {
                if (const int column = *next++; column >= 0) {
                    read(column, member);
                }
            }
        });
    }

    template <class T>
    void read(int column, T& out) const {
        if constexpr (record::is_a<T, std::optional>) {
            is_null(column) ? out.reset() : read(column, out.emplace());
        } else if constexpr (std::same_as<T, bool>) {
            out = integer(column) != 0;
        } else if constexpr (std::integral<T>) {
            const auto wide = integer(column);
            out = expect(std::in_range<T>(wide) ? std::optional{static_cast<T>(wide)} : std::nullopt, column);
        } else if constexpr (std::same_as<T, Cents>) {
            out = Cents{integer(column)};
        } else if constexpr (std::same_as<T, Date>) {
            out = expect(Date::parse(text(column)), column);
        } else if constexpr (record::Enum<T>) {
            out = expect(from_text<T>(text(column)), column);
        } else if constexpr (std::same_as<T, Blob>) {
            out.bytes = blob(column);
        } else {
            out = text(column);
        }
    }

    template <class T>
    T expect(std::optional<T> value, int column) const {
        if (!value) {
            invalid_value(column);
        }
        return *value;
    }

    void expect_parameters(std::size_t count) const;
    int parameter_index(std::string_view name) const;
    void bind_null(int index);
    void bind_integer(int index, std::int64_t value);
    /// An amount that a statement writes is held to the books' bound, whatever computed it.
    void bind_amount(int index, Cents value);
    void bind_text(int index, std::string_view value);
    void bind_blob(int index, std::string_view bytes);
    void check(int result) const;

    void match_columns(int first_column, const std::vector<std::string_view>& members);
    bool is_null(int column) const;
    std::int64_t integer(int column) const;
    std::string_view text(int column) const;
    std::string_view blob(int column) const;
    [[noreturn]] void invalid_value(int column) const;

    sqlite3_stmt* handle_;
    bool* in_use_;
    std::vector<int> member_columns_; ///< For each member of the record being read: its column, or -1.
};

/// The rows of a statement, read one at a time by a range-for.
template <class Row>
class Rows {
public:
    explicit Rows(Statement statement) : statement_(std::move(statement)) {}

    struct End {};
    struct Iterator {
        Statement& statement;
        bool has_row;

        Row operator*() const { return statement.template row<Row>(); }
        void operator++() { has_row = statement.step(); }
        bool operator==(End) const { return !has_row; }
    };

    Iterator begin() { return {statement_, statement_.step()}; }
    End end() const { return {}; }

private:
    Statement statement_;
};

} // namespace quorin::db
