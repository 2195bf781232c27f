#include "wave/contacts.h"

#include "base/name_key.h"
#include "wave/accounts.h"

#include <array>
#include <map>

namespace quorin::wave {
namespace {

std::vector<Contact> with_names_on_lines(std::vector<Contact> contacts, const std::vector<Transaction>& transactions,
                                         std::string_view Line::* member) {
    std::unordered_set<std::string> seen;
    for (const auto& contact : contacts) {
        seen.insert(text::name_key(contact.name));
    }
    std::unordered_set<std::string_view> spellings;
    for (const auto& transaction : transactions) {
        for (const auto& line : transaction.lines) {
            const auto name = line.*member;
            if (!name.empty() && spellings.insert(name).second && seen.insert(text::name_key(name)).second) {
                contacts.push_back({std::string{name}});
            }
        }
    }
    return contacts;
}

/// Per contact, under the key that makes two spellings one contact, so that what cancels in Wave cancels here.
class Totals {
public:
    void add(std::string_view name, Cents owed) {
        auto& [spelling, total] = by_key_.try_emplace(text::name_key(name), std::string{name}, Cents{}).first->second;
        total += owed;
    }

    /// Without those that are settled, in the order of their names.
    std::vector<ContactBalance> unsettled() const {
        std::vector<ContactBalance> balances;
        for (const auto& [key, balance] : by_key_) {
            if (!balance.second.is_zero()) {
                balances.push_back({balance.first, balance.second});
            }
        }
        return balances;
    }

private:
    /// The first spelling met, and the total.
    std::map<std::string, std::pair<std::string, Cents>> by_key_;
};

} // namespace

std::vector<Contact> vendor_list(const Export& exported) {
    return with_names_on_lines(exported.vendors, exported.transactions, &Line::vendor);
}

std::vector<Contact> customer_list(const Export& exported) {
    return with_names_on_lines(exported.customers, exported.transactions, &Line::customer);
}

ContactBalances contact_balances(const std::vector<Transaction>& transactions,
                                 const std::unordered_set<std::string>& imported) {
    ContactBalances balances;
    Totals vendors;
    Totals customers;
    std::map<std::array<std::string_view, 3>, AccountKind> kinds;
    const auto kind_of = [&](const Line& line) -> const AccountKind& {
        return kinds.try_emplace({line.account_group, line.account_type, line.account_name}, line).first->second;
    };
    for (const auto& transaction : transactions) {
        // What isn't posted now isn't put in Accounts Payable or Receivable by this import, and must not be billed as
        // if it were: an earlier import put it there, or none does.
        if (imported.contains(transaction.id) || check_transaction(transaction)) {
            continue;
        }
        for (const auto& line : transaction.lines) {
            const auto count = [&](Totals& totals, std::string_view name, std::string_view nobody, Cents owed,
                                   std::vector<UnnamedLine>& unnamed) {
                totals.add(name.empty() ? nobody : name, owed);
                if (name.empty() && !owed.is_zero()) {
                    unnamed.push_back({transaction.date, transaction.description, owed});
                }
            };
            if (kind_of(line).is_payable()) {
                count(vendors, line.vendor, no_vendor, -line.net_debit_cents, balances.unnamed_payables);
            }
            if (kind_of(line).is_receivable()) {
                count(customers, line.customer, no_customer, line.net_debit_cents, balances.unnamed_receivables);
            }
        }
    }
    balances.vendors = vendors.unsettled();
    balances.customers = customers.unsettled();
    return balances;
}

} // namespace quorin::wave
