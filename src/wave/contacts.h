// The vendors and customers of an export, with what is still unpaid at its end.
#pragma once

#include "base/record.h"
#include "wave/export.h"

#include <unordered_set>

namespace quorin::wave {

struct ContactBalance {
    std::string name;
    Cents amount_cents; ///< Owed to a vendor, or by a customer. Negative for a credit.
};
QUORIN_RECORD(ContactBalance, name, amount_cents)

// Those in the export's list, then those that only its lines name. Of spellings of one name (`text::name_key`), the
// lines give the first.
std::vector<Contact> vendor_list(const Export& exported);
std::vector<Contact> customer_list(const Export& exported);

/// Who stands for a line on Accounts Payable or Receivable that names nobody, so that its amount is open on someone's
/// account like any other, and nobody takes it for a real vendor or customer.
inline constexpr std::string_view no_vendor = "No vendor (from Wave)";
inline constexpr std::string_view no_customer = "No customer (from Wave)";

/// A line on Accounts Payable or Receivable that names no vendor or customer.
struct UnnamedLine {
    std::string_view date;
    std::string_view description; ///< The transaction's.
    Cents amount_cents;           ///< Signed as a balance is.
};

struct ContactBalances {
    std::vector<ContactBalance> vendors;
    std::vector<ContactBalance> customers;
    std::vector<UnnamedLine> unnamed_payables;
    std::vector<UnnamedLine> unnamed_receivables;
};

/// By contact, without those that are settled, from the transactions that an import posts: those not `imported`
/// before that pass their checks. Spellings of one name are one contact, as in the lists above, under the spelling met
/// first. Lines that name nobody count under `no_vendor` and `no_customer`. The views are of the transactions.
ContactBalances contact_balances(const std::vector<Transaction>& transactions,
                                 const std::unordered_set<std::string>& imported);

} // namespace quorin::wave
