// A company file as an earlier release left it.
#pragma once

#include "db/company_file.h"

namespace quorin::test {

// Builds the books by running only the first `version` migrations, so 3 runs three and stamps
// user_version 3. The schema, the stamp and the company's row are committed together before the
// open connection is returned.
inline db::Connection old_company_file(const Path& path, std::size_t version) {
    db::Connection books{path, db::Connection::Access::create};
    db::Transaction transaction{books};
    for (const char* migration : db::migrations().first(version)) {
        books.execute_script(migration);
    }
    books.execute_script(fmt::format("PRAGMA user_version = {}", version));
    books.execute("INSERT INTO company_info (id, name) VALUES (1, 'Old Books')");
    transaction.commit();
    return books;
}

} // namespace quorin::test
