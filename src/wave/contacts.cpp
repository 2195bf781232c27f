#include "wave/contacts.h"

#include "base/text.h"
#include "wave/accounts.h"

#include <map>

namespace quorin::wave {
namespace {

std::vector<Contact> with_names_on_lines(std::vector<Contact> contacts, const std::vector<Transaction>& transactions,
                                         std::string Line::* member) {
    std::unordered_set<std::string> seen;
    for (const auto& contact : contacts) {
        seen.insert(text::to_lower(contact.name));
    }
    for (const auto& transaction : transactions) {
        for (const auto& line : transaction.lines) {
            if (const auto& name = line.*member; !name.empty() && seen.insert(text::to_lower(name)).second) {
                contacts.push_back({name});
            }
        }
    }
    return contacts;
}

using Totals = std::unordered_map<std::string, Cents>;

std::vector<ContactBalance> unsettled(const Totals& totals) {
    std::map<std::pair<std::string, std::string>, Cents> by_name;
    for (const auto& [name, total] : totals) {
        by_name[{text::to_lower(name), name}] = total;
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
    Totals vendors;
    Totals customers;
    for (const auto& transaction : transactions) {
        for (const auto& line : transaction.lines) {
            if (!line.vendor.empty() && AccountKind{line}.is_payable()) {
                vendors[line.vendor] -= line.net_debit_cents;
            }
            if (!line.customer.empty() && AccountKind{line}.is_receivable()) {
                customers[line.customer] += line.net_debit_cents;
            }
        }
    }
    return {unsettled(vendors), unsettled(customers)};
}

} // namespace quorin::wave
