/*
 * Binds the shared contact code to the payables side, with both ways of saving sent through one
 * function so that they treat a vendor alike.
 */
#include "payables/vendors.h"

#include "payables/bill_lines.h"
#include "subledger/contacts.h"

namespace quorin::payables::vendors {

std::vector<VendorSummary> list(db::Connection& books, const std::string& today) {
    return subledger::list_contacts<VendorSummary>(books, subledger::payables, today);
}

Vendor get(db::Connection& books, RowId id) {
    return subledger::get_contact<Vendor>(books, subledger::payables, id);
}

namespace {

// A null `names` means the vendor is saved by itself. The tax number is stored in capitals, so
// typing it in either case gives the same text.
RowId save_keyed(db::Connection& books, Vendor vendor, subledger::NameKeys* names) {
    if (vendor.tax_number) {
        vendor.tax_number = text::to_upper(*vendor.tax_number);
    }
    return subledger::save_contact(books, subledger::payables, std::move(vendor), bills::check_account, names);
}

} // namespace

RowId save(db::Connection& books, Vendor vendor) {
    return save_keyed(books, std::move(vendor), nullptr);
}

RowId save_among(db::Connection& books, Vendor vendor, subledger::NameKeys& names) {
    return save_keyed(books, std::move(vendor), &names);
}

} // namespace quorin::payables::vendors
