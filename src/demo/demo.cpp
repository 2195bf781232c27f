/*
 * Builds a complete demo company inside one transaction and can tell such a file from others. The
 * company row and the modules are written first; then each sample area posts through a shared
 * Store, which borrows the open connection and carries the build day and the tax code.
 */
#include "demo/demo.h"

#include "companies/books_id.h"
#include "companies/demo_guards.h"
#include "db/company_file.h"
#include "demo/samples.h"
#include "modules/modules.h"
#include "sales/settings.h"

namespace quorin::demo {

Kept kept_by_a_reset(db::Connection& books) {
    return {.books_id = companies::find_books_id(books),
            .stripe_connected = sales::settings::get(books).stripe_account_id.has_value()};
}

void create_demo(const Path& path, Date today, const Kept& kept) {
    auto books = db::open_company_file(path);
    db::Transaction transaction{books};
    books.execute(R"(
        INSERT INTO company_info (id, name, legal_name, address_line1, city, province, postal_code, phone, email, is_demo)
        VALUES (1, 'Keelson Outfitters (Demo)', 'Keelson Outfitters Ltd.', '1520 Barrington Street',
                'Halifax', 'NS', 'B3J 1Z6', '902-555-0142', 'hello@keelsonoutfitters.example', 1))");
    // This needs the row inserted above: without id 1 the update would match nothing and the kept
    // id would be lost.
    if (kept.books_id) {
        books.execute("UPDATE company_info SET books_id = ?1 WHERE id = 1", *kept.books_id);
    }
    companies::books_id(books);
    modules::set_modules(books, {"sales_tax", "purchases", "sales", "inventory", "payroll"});

    // HST-NS is looked up rather than inserted, so the file must already hold it by now.
    const Store store{books, today, books.one<RowId>("SELECT id FROM tax_codes WHERE code = 'HST-NS'")};
    add_investment(store);
    add_purchases(store);
    add_counter_sales(store);
    add_invoices(store);
    add_payroll(store);
    if (kept.stripe_connected) {
        sales::settings::connect_stripe(books);
    }
    transaction.commit();
}

// The try spans the whole body, so a failure to open is caught too; exceptions other than AppError
// pass through.
bool is_demo_file(const Path& path) try {
    db::Connection books{path, db::Connection::Access::read_only};
    return companies::is_demo(books);
} catch (const AppError&) {
    return false;
}

} // namespace quorin::demo
