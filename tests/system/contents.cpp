/*
 * Checks that the file is sound, then hashes the rows of each table into one number, so that two
 * files can be compared table by table.
 */
#include "system/contents.h"

#include "db/connection.h"

namespace quorin::test {

Contents contents_of(const Path& file) {
    db::Connection books{file, db::Connection::Access::read_write};
    const auto verdict = books.one<std::string>("PRAGMA integrity_check");
    require(verdict == "ok", "{} is damaged: {}", file.native(), verdict);

    Contents contents;
    // Builds one SQL expression for each table's row: columns id and made_at give
    // quote("id")||','||typeof("made_at"), so a time counts only by its type.
    for (const auto& [table, row] : books.all<std::pair<std::string, std::string>>(R"(
        SELECT t.name, group_concat(printf(IIF(c.name GLOB '*_at', 'typeof("%w")', 'quote("%w")'), c.name), '||'',''||')
        FROM sqlite_schema t, pragma_table_info(t.name) c
        WHERE t.type = 'table' AND t.name <> 'backups' GROUP BY t.name)")) {
        // An empty table gives NULL here, which is hashed as an empty text.
        contents[table] = std::hash<std::string>{}(
            books.one<std::string>(fmt::format("SELECT COALESCE(group_concat({}, ';'), '') FROM {}", row, table)));
    }
    return contents;
}

} // namespace quorin::test
