#include "backups/foreign_books.h"

#include "base/amount_bound.h"
#include "base/province.h"
#include "base/text.h"
#include "base/text_length.h"
#include "db/company_file.h"
#include "ledger/posting.h"

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>

namespace quorin::backups {
namespace {

using SchemaRow = std::tuple<std::string, std::string, std::string, std::optional<std::string>>;

const std::string select_schema = "SELECT type, name, tbl_name, sql FROM sqlite_schema ORDER BY type, name";

/// Enough for every check of sound books to read each row many times over, and no more.
constexpr std::uint64_t fixed_steps = std::uint64_t{1} << 27;
constexpr std::uint64_t steps_per_byte = 256;
/// Room for the largest attachment that a bill may have. A longer value is no book of ours, and reading it whole could
/// take more memory than a small archive ever should.
constexpr int largest_value = 32 << 20;

/// A column's name in SQL. Only names of our own schema are ever quoted.
std::string identifier(std::string_view name) {
    return fmt::format("\"{}\"", name);
}

/// Columns whose texts come from a closed set that the schema doesn't hold them to.
struct ClosedSet {
    std::string_view table;
    std::string_view column;
    std::vector<std::string_view> texts;
};

template <record::Enum E>
std::vector<std::string_view> texts_of() {
    std::vector<std::string_view> texts;
    for (const auto& [value, text] : enumerators<E>) {
        texts.push_back(text);
    }
    return texts;
}

const std::vector<ClosedSet>& closed_sets() {
    static const std::vector<ClosedSet> sets{
        {"journal_entries", "source", texts_of<ledger::Source>()},
        {"company_info", "province", texts_of<Province>()},
        {"employees", "province", texts_of<Province>()},
        {"pay_stubs", "province", texts_of<Province>()},
    };
    return sets;
}

/// What one of our tables may hold that the schema can't prevent.
struct TableRules {
    std::string table;
    /// True of a row with a value of another kind than its column's: SQLite stores whatever it can't convert, so a
    /// name may be a blob and a count a fraction. Every command that reads the row would refuse it for good.
    std::string odd_value;
    /// The schema's own check of a date lets 2026-02-30 through.
    std::vector<std::string> dates;
    /// Columns of texts, which a command would hold to the rule for texts as it took them in.
    std::vector<std::string> texts;
    /// Columns of amounts and quantities, rates and numbers of a series, which every command holds to their range.
    std::vector<std::pair<std::string, money::Range>> bounded;
};

struct Reference {
    std::vector<SchemaRow> schema;
    std::vector<TableRules> tables;
};

std::string quoted_list(const std::vector<std::string_view>& texts) {
    std::string list;
    for (const auto text : texts) {
        list += fmt::format("{}'{}'", list.empty() ? "" : ", ", text);
    }
    return list;
}

/// The condition that a value of `column` is of a kind that its declared type doesn't take, outside its set, or too
/// long for a text of its kind.
std::string odd_value_of(std::string_view table, std::string_view column, std::string_view type, bool may_be_null) {
    const auto kind = type == "INTEGER" ? "integer" : type == "BLOB" ? "blob" : "text";
    auto odd = fmt::format("typeof({}) NOT IN ('{}'{})", identifier(column), kind, may_be_null ? ", 'null'" : "");
    // SQLite counts a text's length in characters, as the program does, but only up to a NUL; no character takes
    // more than four bytes.
    if (const auto limit = text::longest(column); limit && type == "TEXT") {
        odd += fmt::format(" OR length({0}) > {1} OR length(CAST({0} AS BLOB)) > 4 * {1}", identifier(column), *limit);
    }
    for (const auto& set : closed_sets()) {
        if (set.table == table && set.column == column) {
            odd += fmt::format(" OR {} NOT IN ({})", identifier(column), quoted_list(set.texts));
        }
    }
    return odd;
}

Reference reference_for(std::size_t version) {
    auto books = db::migrated_in_memory(version);
    Reference reference{books.all<SchemaRow>(select_schema), {}};
    using Column = std::tuple<std::string, std::string, bool, bool>;
    for (const auto& [type, name, table, sql] : reference.schema) {
        if (type != "table" || name.starts_with("sqlite_")) {
            continue;
        }
        TableRules rules{name, {}, {}, {}, {}};
        for (const auto& [column, declared, not_null, key] :
             books.all<Column>("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?1)", name)) {
            rules.odd_value += fmt::format("{}({})", rules.odd_value.empty() ? "" : " OR ",
                                           odd_value_of(name, column, declared, !not_null && !key));
            if (sql && sql->find(fmt::format("date({0}) = {0}", column)) != std::string::npos) {
                rules.dates.push_back(column);
            }
            if (declared == "TEXT") {
                rules.texts.push_back(column);
            }
            // A month's sum is held to its lines instead, below: many lines within the bound may add up beyond it.
            if (const auto range = money::range_of(column);
                range && declared == "INTEGER" && name != "account_months") {
                rules.bounded.emplace_back(column, *range);
            }
        }
        reference.tables.push_back(std::move(rules));
    }
    return reference;
}

/// Built once for each version that is met: the migrations take a few milliseconds.
const Reference& reference_at(std::size_t version) {
    static std::mutex mutex;
    static std::map<std::size_t, Reference> built;
    const std::scoped_lock lock{mutex};
    auto found = built.find(version);
    if (found == built.end()) {
        found = built.emplace(version, reference_for(version)).first;
    }
    return found->second;
}

/// Whether the schema is exactly what our first `version` migrations make. It reads only the schema, so it costs the
/// same for books of any size, and a view standing where a table should be is never run.
bool has_schema_of(db::Connection& books, std::int64_t version) {
    return version >= 0 && version <= std::ssize(db::migrations()) &&
           books.all<SchemaRow>(select_schema) == reference_at(static_cast<std::size_t>(version)).schema;
}

bool holds_only_our_figures(db::Connection& books, const Reference& reference) {
    for (const auto& rules : reference.tables) {
        if (books.exists(fmt::format("SELECT 1 FROM {} WHERE {}", identifier(rules.table), rules.odd_value))) {
            return false;
        }
        for (const auto& column : rules.dates) {
            const auto select =
                fmt::format("SELECT {0} FROM {1} WHERE {0} IS NOT NULL", identifier(column), identifier(rules.table));
            for (auto&& date : books.rows<std::string>(select)) {
                if (!Date::parse(date)) {
                    return false;
                }
            }
        }
    }
    // A line carries its entry's date, as the books keep it; one that didn't would be left out of its account's
    // reports.
    const auto lines = std::ranges::find(reference.tables, "journal_lines", &TableRules::table);
    if (lines != reference.tables.end() && std::ranges::count(lines->dates, "date") != 0 &&
        books.exists(
            "SELECT 1 FROM journal_lines l JOIN journal_entries e ON e.id = l.entry_id WHERE l.date IS NOT e.date")) {
        return false;
    }
    // Each account's months add up to their lines, as the books keep them; one that didn't would put a wrong balance
    // in every aging and worksheet.
    if (std::ranges::find(reference.tables, "account_months", &TableRules::table) != reference.tables.end() &&
        books.exists(R"(
            SELECT 1 FROM (SELECT account_id, substr(date, 1, 7) AS month, debit_cents - credit_cents AS net
                           FROM journal_lines
                           UNION ALL SELECT account_id, month, -net_debit_cents FROM account_months)
            GROUP BY account_id, month HAVING sum(net) <> 0)")) {
        return false;
    }
    // A document keeps the day it was settled on as its applications give it; one kept later is read for nothing, but
    // one kept earlier would drop what is still open from every aging and balance.
    for (const std::string_view table : {"invoices", "customer_payments", "bills", "bill_payments"}) {
        const auto rules = std::ranges::find(reference.tables, table, &TableRules::table);
        if (rules != reference.tables.end() && std::ranges::count(rules->dates, "settled_on") != 0 &&
            books.exists(fmt::format("SELECT 1 FROM {0} d JOIN {0}_settled s ON s.id = d.id "
                                     "WHERE d.settled_on IS NOT s.settled_on",
                                     table))) {
            return false;
        }
    }
    // Each entry is as the ledger writes it: balanced, and of two lines at least, or it couldn't even be voided.
    return !books.exists(
               "SELECT 1 FROM journal_lines GROUP BY entry_id HAVING sum(debit_cents) <> sum(credit_cents)") &&
           !books.exists("SELECT 1 FROM journal_entries AS entry WHERE (SELECT count(*) FROM journal_lines "
                         "WHERE entry_id = entry.id) < 2");
}

/// Each text as a command would have taken it in, since every list, report and file shows it as it stands. The user
/// can mend it only where the books came from, so the sentence says where it is.
void require_clean_texts(db::Connection& books, const Reference& reference) {
    for (const auto& rules : reference.tables) {
        for (const auto& column : rules.texts) {
            const auto select = fmt::format("SELECT rowid, {0} FROM {1} WHERE typeof({0}) = 'text'", identifier(column),
                                            identifier(rules.table));
            for (auto&& [row, value] : books.rows<std::tuple<std::int64_t, std::string>>(select)) {
                if (text::is_clean(column, value)) {
                    continue;
                }
                refuse("These books can't be taken in: the {} of row {} in the table {} holds {}. Nothing was "
                       "changed. Mend it in the books it came from, then try again.",
                       column, row, rules.table,
                       !text::is_valid_utf8(value) ? "bytes that aren't text in UTF-8"
                       : text::keeps_lines(column) ? "a control character other than a line break or a tab, or a "
                                                     "character that turns the direction of the text"
                                                   : "a tab, a line break, another control character, or a character "
                                                     "that turns or hides text");
            }
        }
    }
}

/// Every amount and quantity within the bound that each command holds them to, so that every report of the books can
/// be made; and every rate and number of a series within its own, so that every document can be made from them.
void require_within_bounds(db::Connection& books, const Reference& reference) {
    for (const auto& rules : reference.tables) {
        for (const auto& [column, range] : rules.bounded) {
            const auto select = fmt::format("SELECT rowid FROM {} WHERE {} NOT BETWEEN {} AND {}",
                                            identifier(rules.table), identifier(column), range.least, range.most);
            const auto row = books.find<std::int64_t>(select);
            if (!row) {
                continue;
            }
            const auto within =
                range.least == -range.most
                    ? fmt::format("beyond {}999,999,999.99 either way", money::is_quantity(column) ? "" : "$")
                    : fmt::format("outside {} to {}", money::grouped(range.least), money::grouped(range.most));
            refuse("These books can't be taken in: the {} of row {} in the table {} is {}. Nothing was changed. Mend "
                   "it in the books it came from, then try again.",
                   column, *row, rules.table, within);
        }
    }
}

} // namespace

void refusing_as_foreign(std::string_view refusal, const std::function<void()>& work) {
    try {
        work();
    } catch (const AppError& error) {
        // A disk that fails or fills up as the books are read or brought up to date is no fault of theirs.
        if (db::is_full_disk(error) || db::is_failed_disk(error)) {
            throw;
        }
        // The engine's own words (an interruption, an overflowing sum, a malformed page) say only that it isn't ours.
        if (error.kind() == AppError::Kind::Message && error.text() != amounts_too_large_error().text()) {
            throw;
        }
        refuse("{}", refusal);
    }
}

BooksFacts read_foreign_books(const Path& path, std::string_view refusal) {
    const auto refused = [&] { return AppError::message(std::string{refusal}); };
    BooksFacts facts;
    refusing_as_foreign(refusal, [&] {
        db::Connection books{path, db::Connection::Access::read_write};
        const db::WorkLimit limit{books, fixed_steps + steps_per_byte * std::filesystem::file_size(path)};
        books.limit_values(largest_value);

        const auto version = books.one<std::int64_t>("PRAGMA user_version");
        if (version > std::ssize(db::migrations())) {
            refuse(
                "This backup was made by a newer version of Quorin Accounting. Update the program, then restore it.");
        }
        // Before anything else is read: a view may stand where a table should be.
        if (version < 1 || !has_schema_of(books, version)) {
            throw refused();
        }
        // This also proves that no row breaks a NOT NULL or a CHECK of the schema.
        if (books.one<std::string>("PRAGMA quick_check") != "ok" || books.exists("PRAGMA foreign_key_check") ||
            !holds_only_our_figures(books, reference_at(static_cast<std::size_t>(version)))) {
            throw refused();
        }
        require_clean_texts(books, reference_at(static_cast<std::size_t>(version)));
        require_within_bounds(books, reference_at(static_cast<std::size_t>(version)));
        auto name = books.find<std::string>("SELECT name FROM company_info WHERE id = 1 AND typeof(name) = 'text'");
        if (!name) {
            throw refused();
        }
        facts = {std::move(*name), books.one<std::optional<Date>>("SELECT max(date) FROM journal_entries")};
    });
    return facts;
}

void check_company_file(const Path& path) {
    db::Connection books{path, db::Connection::Access::read_write};
    std::int64_t version = 0;
    try {
        version = books.one<std::int64_t>("PRAGMA user_version");
    } catch (const AppError& error) {
        // Such as a PDF that was given a company file's name: SQLite's own words would tell the user nothing.
        require(!db::is_not_a_database(error), "{}", foreign_company_file_sentence);
        throw;
    }
    // Opening names a newer version in its own sentence.
    if (version >= 0 && version <= std::ssize(db::migrations())) {
        require(has_schema_of(books, version), "{}", foreign_company_file_sentence);
    }
}

} // namespace quorin::backups
