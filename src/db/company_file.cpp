#include "db/company_file.h"

namespace quorin::db {

std::span<const char* const> migrations() {
    static constexpr const char* texts[] = {
#include "migrations.inc"
    };
    return texts;
}

Connection open_company_file(const Path& path) {
    Connection books{path, Connection::Access::create};

    // First, because setting the journal mode writes to the file.
    const auto version = static_cast<std::size_t>(books.one<std::int64_t>("PRAGMA user_version"));
    require(version <= migrations().size(),
            "This company file was created by a newer version of Quorin Accounting. Please update the program.");

    books.execute_script("PRAGMA foreign_keys = ON; PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL");
    // In large books a savepoint's undo pages would overflow into a temporary file, and all later ones go there too.
    books.execute_script("PRAGMA temp_store = MEMORY");

    for (auto done = version; done < migrations().size(); ++done) {
        Transaction transaction{books};
        books.execute_script(migrations()[done]);
        books.execute_script(fmt::format("PRAGMA user_version = {}", done + 1));
        transaction.commit();
    }
    return books;
}

Connection migrated_in_memory(std::size_t version) {
    auto books = Connection::in_memory();
    for (const char* migration : migrations().first(version)) {
        books.execute_script(migration);
    }
    return books;
}

} // namespace quorin::db
