// The vendors and customers of an export, with what is still unpaid at its end.
#pragma once

#include "base/record.h"
#include "wave/export.h"

namespace quorin::wave {

struct ContactBalance {
    std::string name;
    Cents amount_cents; ///< Owed to a vendor, or by a customer. Negative for a credit.
};
QUORIN_RECORD(ContactBalance, name, amount_cents)

// Those in the export's list, then those that only its lines name. Of names that differ only in case, the lines give
// the first.
std::vector<Contact> vendor_list(const Export& exported);
std::vector<Contact> customer_list(const Export& exported);

struct ContactBalances {
    std::vector<ContactBalance> vendors;
    std::vector<ContactBalance> customers;
};

/// By name, without those that are settled, from the transactions that an import posts.
ContactBalances contact_balances(const std::vector<Transaction>& transactions);

} // namespace quorin::wave
