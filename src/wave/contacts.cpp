#include "wave/contacts.h"

#include "base/text.h"
#include "wave/accounts.h"

#include <array>
#include <map>

namespace quorin::wave {
namespace {

std::vector<Contact> with_names_on_lines(std::vector<Contact> contacts, const std::vector<Transaction>& transactions,
                                         std::string_view Line::* member) {
    std::unordered_set<std::string> seen;
    for (const auto& contact : contacts) {
        seen.insert(text::to_lower(contact.name));
    }
    std::unordered_set<std::string_view> spellings;
    for (const auto& transaction : transactions) {
        for (const auto& line : transaction.lines) {
            const auto name = line.*member;
            if (!name.empty() && spellings.insert(name).second && seen.insert(text::to_lower(name)).second) {
                contacts.push_back({std::string{name}});
            }
        }
    }
    return contacts;
}

using Totals = std::unordered_map<std::string_view, Cents>;

std::vector<ContactBalance> unsettled(const Totals& totals) {
    std::map<std::pair<std::string, std::string>, Cents> by_name;
    for (const auto& [name, total] : totals) {
        by_name[{text::to_lower(name), std::string{name}}] = total;
    }
    std::vector<ContactBalance> balances;
    for (const auto& [names, total] : by_name) {
        if (!total.is_zero()) {
            balances.push_back({names.second, total});
        }
    }
    return balances;
}

} // namespace

std::vector<Contact> vendor_list(const Export& exported) {
    return with_names_on_lines(exported.vendors, exported.transactions, &Line::vendor);
}

std::vector<Contact> customer_list(const Export& exported) {
    return with_names_on_lines(exported.customers, exported.transactions, &Line::customer);
}

ContactBalances contact_balances(const std::vector<Transaction>& transactions) {
    ContactBalances balances;
    Totals vendors;
    Totals customers;
    std::map<std::array<std::string_view, 3>, AccountKind> kinds;
    const auto kind_of = [&](const Line& line) -> const AccountKind& {
        return kinds.try_emplace({line.account_group, line.account_type, line.account_name}, line).first->second;
    };
    for (const auto& transaction : transactions) {
        // What isn't posted isn't in Accounts Payable or Receivable either, and must not be billed as if it were.
        if (check_transaction(transaction)) {
            continue;
        }
        for (const auto& line : transaction.lines) {
            const auto count = [&](Totals& totals, std::string_view name, std::string_view nobody, Cents owed,
                                   std::vector<UnnamedLine>& unnamed) {
                totals[name.empty() ? nobody : name] += owed;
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
    balances.vendors = unsettled(vendors);
    balances.customers = unsettled(customers);
    return balances;
}

} // namespace quorin::wave
