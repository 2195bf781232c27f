#include "wave/import.h"

#include "base/name_key.h"
#include "companies/demo_guards.h"
#include "ledger/accounts.h"
#include "ledger/posting.h"
#include "modules/modules.h"
#include "payables/bill_saving.h"
#include "payables/vendors.h"
#include "quickbooks/on_file.h"
#include "quickbooks/wording.h"
#include "sales/customers.h"
#include "sales/opening.h"
#include "subledger/applications.h"
#include "subledger/open_items.h"

#include <algorithm>

namespace quorin::wave {
namespace {

namespace account_number = ledger::account_number;
using ledger::account_id_by_number;
using quickbooks::concerning;

/// Turns Wave's transactions into entries on the accounts that the plan chose. The plan and the placed accounts
/// must outlive it.
class EntryMaker {
public:
    EntryMaker(db::Connection& books, const Plan& plan, const quickbooks::PlacedAccounts& placed)
        : collected_id_(account_id_by_number(books, account_number::gst_hst_collected)),
          paid_id_(account_id_by_number(books, account_number::gst_hst_paid)),
          payable_id_(account_id_by_number(books, account_number::gst_hst_payable)) {
        std::unordered_map<RowId, ledger::AccountType> types;
        for (const auto& account : ledger::list_accounts(books)) {
            types.emplace(account.id, account.type);
        }
        for (const auto& [name, id] : placed.ids) {
            accounts_.emplace(name, Placed{id, types.at(id)});
        }
        for (const auto& account : plan.accounts) {
            if (account.sales_tax) {
                (account.destination.existing_id == collected_id_ ? sales_tax_names_ : other_tax_names_)
                    .insert(account.wave_name);
            }
        }
    }

    ledger::NewJournalEntry entry_for(const Transaction& transaction) const {
        ledger::NewJournalEntry entry{transaction.date,
                                      transaction.description.empty() ? "Imported from Wave" : transaction.description};
        const auto by_contact = tax_account_by_contact(transaction);
        for (const auto& line : transaction.lines) {
            if (!line.net_debit_cents.is_zero()) {
                const auto account = accounts_.find(line.account_name);
                require(account != accounts_.end(), "Choose where {} goes.", line.account_name);
                const auto id = !is_tax(line) ? account->second.id
                                : by_contact  ? *by_contact
                                              : tax_account_by_side(transaction, line);
                entry.debit(id, line.net_debit_cents, line.description);
            }
        }
        return entry;
    }

private:
    struct Placed {
        RowId id;
        ledger::AccountType type;
    };

    bool is_tax(const Line& line) const { return sales_tax_names_.contains(line.account_name); }

    // Wave keeps one account for a tax. A return needs what was charged, what was paid and what was remitted apart.

    /// A customer makes it a sale, and a vendor a purchase.
    std::optional<RowId> tax_account_by_contact(const Transaction& transaction) const {
        const auto names = [&](std::string_view Line::* contact) {
            return !std::ranges::all_of(transaction.lines, &std::string_view::empty, contact);
        };
        return names(&Line::customer) ? std::optional{collected_id_}
               : names(&Line::vendor) ? std::optional{paid_id_}
                                      : std::nullopt;
    }

    /// Wave's cash sales and purchases name no one. Then the lines on the tax's own side say what it was charged on:
    /// a sale credits its revenue with the tax, and a purchase debits its cost, or the asset bought, with it. Tax
    /// alone on its side is the tax itself being paid to the CRA or refunded.
    RowId tax_account_by_side(const Transaction& transaction, const Line& tax) const {
        const bool is_charged = tax.net_debit_cents.is_negative();
        std::optional<RowId> found;
        for (const auto& line : transaction.lines) {
            const auto account = accounts_.find(line.account_name);
            // Another tax charged beside it, a province's say, tells nothing of what it was charged on.
            if (is_tax(line) || other_tax_names_.contains(line.account_name) || account == accounts_.end() ||
                line.net_debit_cents.is_zero() || line.net_debit_cents.is_negative() != is_charged) {
                continue;
            }
            switch (account->second.type) {
            case ledger::AccountType::revenue:
                return collected_id_;
            case ledger::AccountType::cost_of_sales:
            case ledger::AccountType::expense:
                found = paid_id_;
                break;
            default:
                found = found.value_or(is_charged ? collected_id_ : paid_id_);
            }
        }
        return found.value_or(payable_id_);
    }

    std::unordered_map<std::string_view, Placed> accounts_;
    std::unordered_set<std::string_view> sales_tax_names_;
    std::unordered_set<std::string_view> other_tax_names_;
    RowId collected_id_;
    RowId paid_id_;
    RowId payable_id_;
};

/// A province's sales tax is owed to the province. In an account of GST/HST, what was charged of it would be claimed
/// as GST/HST collected, and what was remitted of it as paid to the CRA.
void refuse_provincial_tax_among_gst_hst(db::Connection& books, const Plan& plan) {
    for (const auto& account : plan.accounts) {
        const auto id = account.destination.existing_id;
        if (!id || !AccountKind{account.wave_group, account.wave_type, account.wave_name}.names_provincial_tax()) {
            continue;
        }
        for (const auto number :
             {account_number::gst_hst_collected, account_number::gst_hst_paid, account_number::gst_hst_payable}) {
            if (ledger::find_account_id(books, number) == id) {
                refuse("{} is a provincial sales tax, so it can't go into {} {}: it would count on your GST/HST "
                       "return. Choose an account of its own for it.",
                       account.wave_name, number, ledger::get_account(books, *id).name);
            }
        }
    }
}

RowId post_transaction(db::Connection& books, const ledger::NewJournalEntry& entry) {
    // The journal changes it like any entry made by hand, unless the balances of customers and vendors rest on it.
    return concerning([&] { return ledger::post_entry(books, entry, ledger::Source::wave); },
                      "Wave transaction on {} ({})", entry.date, entry.memo);
}

/// Each transaction's id, and the entry that it became.
using Posted = std::vector<std::pair<std::string_view, RowId>>;

void mark_imported(db::Connection& books, Posted posted) {
    // Together, and in the order of the table's index. One at a time among the postings, the ids would land all over
    // it, and each would cost more the longer the export.
    std::ranges::sort(posted);
    for (const auto& [id, entry_id] : posted) {
        books.execute("INSERT INTO wave_imports (transaction_id, journal_entry_id) VALUES (?1, ?2)", id, entry_id);
    }
}

template <class Record>
Record record_of(const Contact& contact) {
    return {.name = contact.name,
            .contact_name = contact.contact_name,
            .email = contact.email,
            .phone = contact.phone,
            .address_line1 = contact.address_line1,
            .address_line2 = contact.address_line2,
            .city = contact.city,
            .province = contact.province,
            .postal_code = contact.postal_code,
            .terms_days = 30,
            .is_active = true};
}

RowId create_vendor(db::Connection& books, const Contact& contact, subledger::NameKeys& names) {
    auto vendor = record_of<payables::vendors::Vendor>(contact);
    vendor.account_number = contact.account_number;
    return concerning([&] { return payables::vendors::save_among(books, vendor, names); }, "Vendor {}", contact.name);
}

RowId create_customer(db::Connection& books, const Contact& contact, subledger::NameKeys& names) {
    const auto customer = record_of<sales::Customer>(contact);
    return concerning([&] { return sales::customers::save_among(books, customer, names); }, "Customer {}",
                      contact.name);
}

struct PlacedContacts {
    /// A line may spell a name otherwise than the list kept: "CAFÉ" for "Café", or with its accent apart.
    RowId id_of(const std::string& name) const { return by_key.at(text::name_key(name)); }

    std::int64_t created = 0;
    std::unordered_map<std::string, RowId> by_key;
};

PlacedContacts place_contacts(db::Connection& books, const subledger::Side& side, const std::vector<Contact>& contacts,
                              RowId (*create)(db::Connection&, const Contact&, subledger::NameKeys&)) {
    quickbooks::ContactsOnFile on_file{books, side};
    PlacedContacts placed;
    for (const auto& contact : contacts) {
        const auto id = on_file.find_or_create(contact.name, [&] { return create(books, contact, on_file.names()); });
        placed.by_key.try_emplace(text::name_key(contact.name), id);
    }
    placed.created = on_file.created();
    return placed;
}

/// The contacts of each module that is turned on.
struct Contacts {
    std::optional<PlacedContacts> vendors;
    std::optional<PlacedContacts> customers;
};

/// Sets each new document against what is open on its contact's account, oldest first: a credit pays their charges,
/// and a charge takes up the credits they hold, as Wave's own lines did. What is left stays open. Only documents dated
/// by then take part, since nothing is applied before its date.
void settle(db::Connection& books, const subledger::Side& side, const std::vector<RowId>& ids, Date date) {
    using subledger::Kind;
    for (const auto id : ids) {
        const auto [contact_id, is_credit] = books.one<std::pair<RowId, bool>>(
            side.sql("SELECT {contact}_id, is_credit FROM {charge}s WHERE id = ?1"), id);
        const subledger::Document made{is_credit ? Kind::credit : side.charge, id};
        const auto items = subledger::open_items(books, side, Date::latest(), contact_id);
        const auto found = std::ranges::find_if(
            items, [&](const subledger::OpenItem& item) { return item.kind == made.kind && item.id == id; });
        auto left = found != items.end() ? found->open_cents.abs() : Cents{};
        for (const auto& item : items) {
            const bool pays_it = is_credit ? item.kind == side.charge : subledger::settles_others(item.kind);
            if (left.is_zero() || !pays_it || item.id == id || item.date > date) {
                continue;
            }
            const auto amount = std::min(left, item.open_cents.abs());
            const subledger::Document other{item.kind, item.id};
            subledger::apply(books, side, date.iso(), is_credit ? made : other, is_credit ? other : made, amount);
            left -= amount;
        }
    }
}

/// What the posted lines put on Accounts Payable and Receivable becomes documents of their vendors and customers, one
/// for each whose balance moved, so that their accounts say what Wave's do and what is unpaid can be paid. The history
/// has already put those amounts into the two accounts, so one more entry takes back what the documents post.
void open_on_accounts(db::Connection& books, const Export& exported, const ContactBalances& owed,
                      const Contacts& contacts, WaveImportResult& result) {
    const auto date = *exported.last_date;
    const auto equity_id = account_id_by_number(books, account_number::opening_balance_equity);
    ledger::NewJournalEntry offset{date.iso(), "Unpaid bills and invoices from Wave, already in the imported history"};

    if (contacts.vendors && !owed.vendors.empty()) {
        std::vector<payables::bills::OpeningBalance> bills;
        for (const auto& [name, amount] : owed.vendors) {
            bills.push_back({contacts.vendors->id_of(name), std::nullopt, date.iso(), date.iso(), amount});
        }
        const auto ids = payables::bills::create_opening(books, equity_id, bills);
        result.bills_created = std::ssize(ids);
        settle(books, subledger::payables, ids, date);
        const auto total = money::sum(owed.vendors, &ContactBalance::amount_cents);
        offset.debit(account_id_by_number(books, account_number::payables), total, "Unpaid bills from Wave");
        offset.credit(equity_id, total, "Unpaid bills from Wave");
    }

    // A credit a customer holds comes in as the mirror of a vendor's: an opening credit, to be applied or refunded.
    if (contacts.customers && !owed.customers.empty()) {
        std::vector<sales::OpeningBalance> invoices;
        for (const auto& [name, amount] : owed.customers) {
            invoices.push_back({contacts.customers->id_of(name), std::nullopt, date.iso(), date.iso(), amount});
        }
        const auto ids = sales::invoices::create_opening(books, equity_id, invoices);
        result.invoices_created = std::ssize(ids);
        settle(books, subledger::receivables, ids, date);
        const auto total = money::sum(owed.customers, &ContactBalance::amount_cents);
        offset.debit(equity_id, total, "Unpaid invoices from Wave");
        offset.credit(account_id_by_number(books, account_number::receivables), total, "Unpaid invoices from Wave");
    }

    if (!offset.lines.empty()) {
        ledger::post_entry(books, offset, ledger::Source::wave_opening);
    }
}

} // namespace

WaveImportResult import(db::Connection& books, const Plan& plan) {
    companies::refuse_in_demo(books, "Importing from Wave");
    const auto exported = read_export(platform::checked_path(plan.path));
    // What is posted is what the preview showed: another program may have changed the file since, or put another in
    // its place.
    require(exported.digest == plan.digest,
            "That export has changed since it was previewed, so nothing was imported. Preview it again.");
    const db::LargeCache cache{books};
    db::Transaction transaction{books};
    const auto imported = imported_ids(books);

    refuse_provincial_tax_among_gst_hst(books, plan);
    quickbooks::Destinations destinations;
    for (const auto& account : plan.accounts) {
        destinations.emplace_back(account.wave_name, account.destination);
    }
    const auto placed = quickbooks::place_accounts(books, destinations, plan.deactivate_unused);
    WaveImportResult result{
        .accounts = placed.counts, .first_date = exported.first_date, .last_date = exported.last_date};

    if (plan.include_transactions) {
        const EntryMaker maker{books, plan, placed};
        Posted posted;
        for (const auto& each : exported.transactions) {
            if (imported.contains(each.id)) {
                ++result.entries_skipped;
            } else if (const auto reason_left_out = check_transaction(each); !reason_left_out) {
                posted.emplace_back(each.id, post_transaction(books, maker.entry_for(each)));
            }
        }
        result.entries_posted = std::ssize(posted);
        mark_imported(books, std::move(posted));
    }

    // Every import that posts puts what its own lines move on the contacts' accounts, the first and every later one.
    const auto owed =
        result.entries_posted > 0 ? std::optional{contact_balances(exported.transactions, imported)} : std::nullopt;
    // What is open on no one's account in Wave needs someone to be open on here.
    const auto with_nobody = [&](std::vector<Contact> contacts, const std::vector<ContactBalance>& balances,
                                 std::string_view nobody) {
        if (std::ranges::find(balances, nobody, &ContactBalance::name) != balances.end()) {
            contacts.push_back({std::string{nobody}});
        }
        return contacts;
    };
    Contacts contacts;
    if (modules::is_enabled(books, Module::purchases)) {
        auto vendors = owed ? with_nobody(vendor_list(exported), owed->vendors, no_vendor) : vendor_list(exported);
        contacts.vendors = place_contacts(books, subledger::payables, vendors, create_vendor);
        result.vendors_created = contacts.vendors->created;
    }
    if (modules::is_enabled(books, Module::sales)) {
        auto customers =
            owed ? with_nobody(customer_list(exported), owed->customers, no_customer) : customer_list(exported);
        contacts.customers = place_contacts(books, subledger::receivables, customers, create_customer);
        result.customers_created = contacts.customers->created;
    }
    if (owed) {
        open_on_accounts(books, exported, *owed, contacts, result);
    }
    transaction.commit();
    return result;
}

} // namespace quorin::wave
