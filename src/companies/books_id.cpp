/*
 * Reads the id of the books from company_info, and draws one the first time it's missing.
 */
#include "companies/books_id.h"

namespace quorin::companies {

std::optional<std::string> find_books_id(db::Connection& books) {
    return books.find<std::string>("SELECT books_id FROM company_info WHERE id = 1 AND books_id IS NOT NULL");
}

std::string books_id(db::Connection& books) {
    // 16 random bytes make 32 hex digits.
    books.execute("UPDATE company_info SET books_id = lower(hex(randomblob(16))) WHERE id = 1 AND books_id IS NULL");
    return books.one<std::string>("SELECT books_id FROM company_info WHERE id = 1");
}

} // namespace quorin::companies
