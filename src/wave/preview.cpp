#include "wave/preview.h"

#include "ledger/posting.h"
#include "modules/modules.h"
#include "quickbooks/on_file.h"
#include "quickbooks/wording.h"

#include <fmt/format.h>

#include <algorithm>
#include <ranges>

namespace quorin::wave {
namespace {

// Groups the lines by account name, in the order the names first appear, and has map_account
// propose a destination from the first line of each. Transactions imported before count too. Lines
// of 500 on Cash, -500 on Sales and -200 on Cash leave Cash with 300 over two lines.
std::vector<AccountMap> plan_accounts(const Export& exported, quickbooks::Chart chart) {
    std::vector<AccountMap> accounts;
    // Holds positions rather than pointers, because growing the vector can move its elements. The
    // keys are views, so the names they refer to must outlast this map.
    std::unordered_map<std::string_view, std::size_t> places;
    for (const auto& transaction : exported.transactions) {
        for (const auto& line : transaction.lines) {
            const auto [place, is_new] = places.try_emplace(line.account_name, accounts.size());
            auto& account = is_new ? accounts.emplace_back(map_account(line, chart)) : accounts[place->second];
            account.balance_cents += line.net_debit_cents;
            ++account.line_count;
        }
    }
    // Sorting waits until the totals are done, since it invalidates the positions in the map.
    // Accounts that compare equal keep their first-seen order.
    std::ranges::stable_sort(accounts, compare_accounts);
    return accounts;
}

void note_account(std::vector<std::string>& notes, const AccountMap& account) {
    const bool is_new = !account.destination.existing_id;
    if (is_new && AccountKind{account.wave_group, account.wave_type, account.wave_name}.is_credit_card()) {
        notes.push_back(fmt::format("Wave has {} under Cash and Bank, but it looks like a credit card, so it's set to "
                                    "come in as a liability: what you owe on it. "
                                    "Change it back to an asset if it isn't a credit card.",
                                    account.wave_name));
    }
    if (is_new && account.destination.account_type.empty()) {
        notes.push_back(fmt::format("Wave's account group for {} (\"{}\") wasn't recognized; choose its type.",
                                    account.wave_name, account.wave_group));
    }
    // Unlike the two checks above, these also run for accounts matched to an existing one. The
    // first match wins, so the note about an unclear tax is reached only when neither GST/HST nor
    // a provincial tax is recognized.
    const AccountKind kind{account.wave_group, account.wave_type, account.wave_name};
    if (kind.is_gst_hst()) {
        notes.push_back(fmt::format("{} is split three ways: tax charged on sales goes to GST/HST collected, tax paid "
                                    "on purchases to input tax credits, and payments to the CRA to GST/HST Payable.",
                                    account.wave_name));
    } else if (kind.names_provincial_tax()) {
        notes.push_back(fmt::format("{} is a provincial sales tax, not GST/HST, so it comes in as a liability account "
                                    "of its own, for what is owed to the province. Its lines reach no GST/HST figure.",
                                    account.wave_name));
    } else if (kind.is_sales_tax()) {
        notes.push_back(fmt::format("{} doesn't say whether it is GST/HST or a provincial sales tax, so it comes in as "
                                    "a liability account of its own, and its lines reach no GST/HST figure. If it "
                                    "holds only GST/HST, choose 2100 for it, and it is split three ways.",
                                    account.wave_name));
    }
}

// Puts each transaction in exactly one group. The imported check comes first, so one that is
// already in the books isn't reported as left out.
void count_transactions(WavePreview& preview, const Export& exported, const std::unordered_set<std::string>& imported) {
    constexpr std::size_t most_listed = 5;
    std::vector<std::string> left_out;
    for (const auto& transaction : exported.transactions) {
        if (imported.contains(transaction.id)) {
            ++preview.already_imported;
        } else if (const auto reason = check_transaction(transaction)) {
            left_out.push_back(fmt::format("{} \"{}\" ({})", transaction.date, transaction.description, *reason));
        } else {
            ++preview.new_transactions;
        }
    }
    if (const auto count = left_out.size(); count > 0) {
        // The full count is taken before the cut: 7 left out list 5 and end with "and 2 more".
        // Taking the smaller number keeps a short list from being padded with blanks.
        left_out.resize(std::min(count, most_listed));
        preview.notes.push_back(
            fmt::format("{} transaction(s) will be left out: {}{}.", count, fmt::join(left_out, "; "),
                        count > most_listed ? fmt::format(" and {} more", count - most_listed) : ""));
    }
}

/// The names that aren't on file, and how many are.
std::pair<std::vector<std::string>, std::int64_t> new_names(db::Connection& books, const subledger::Side& side,
                                                            const std::vector<Contact>& contacts) {
    const quickbooks::ContactsOnFile on_file{books, side};
    std::vector<std::string> names;
    for (const auto& contact : contacts) {
        if (!on_file.find(contact.name)) {
            names.push_back(contact.name);
        }
    }
    // Contacts already on file are what remains: 10 contacts with 3 new names give 7.
    return {names, std::ssize(contacts) - std::ssize(names)};
}

/// Leaves out what a module that is turned off would have brought in, and says whether there was anything.
bool leave_out(std::vector<std::string>& names, std::vector<ContactBalance>& balances) {
    // Read before the lists are cleared, or the answer would be false every time.
    const bool had_any = !names.empty() || !balances.empty();
    names.clear();
    balances.clear();
    return had_any;
}

void note_contacts(WavePreview& preview, db::Connection& books, bool is_first_import) {
    // leave_out runs only when the module is off, so an enabled module keeps its lists, and the
    // note appears only if something was dropped.
    if (!modules::is_enabled(books, Module::purchases) && leave_out(preview.new_vendors, preview.vendor_balances)) {
        preview.notes.emplace_back(
            "Turn on Purchases & Payables under Settings → Features to bring in vendors and unpaid bills too.");
    }
    if (!modules::is_enabled(books, Module::sales) && leave_out(preview.new_customers, preview.customer_balances)) {
        preview.notes.emplace_back(
            "Turn on Sales & Invoicing under Settings → Features to bring in customers and unpaid invoices too.");
    }
    // After the first import the balances are what the new lines move, and a fall is a payment as often as a credit.
    const auto credit =
        std::ranges::find_if(preview.customer_balances, &Cents::is_negative, &ContactBalance::amount_cents);
    // Only the first negative balance is named, and none if the list was emptied above. The sign
    // is flipped for display, so -5000 cents reads as a credit of 5000 cents.
    if (is_first_import && credit != preview.customer_balances.end()) {
        preview.notes.push_back(
            fmt::format("{} has a credit of {} in Wave. It comes in as an opening credit of theirs, "
                        "to be applied or refunded from there.",
                        credit->name, money::format_dollars(-credit->amount_cents)));
    }
}

/// The lines on Accounts Payable or Receivable that name nobody, which come in under a stand-in of `nobody`'s name.
void note_unnamed(WavePreview& preview, const std::vector<UnnamedLine>& lines, std::vector<ContactBalance>& balances,
                  std::vector<std::string>& new_names, std::string_view nobody, std::string_view account,
                  std::string_view contact) {
    const auto found = std::ranges::find(balances, nobody, &ContactBalance::name);
    if (found == balances.end()) {
        return;
    }
    constexpr std::size_t most_listed = 5;
    std::vector<std::string> listed;
    for (const auto& line : lines | std::views::take(most_listed)) {
        listed.push_back(
            fmt::format("{} \"{}\" ({})", line.date, line.description, money::format_dollars(line.amount_cents)));
    }
    const auto more = lines.size() > most_listed ? fmt::format(" and {} more", lines.size() - most_listed) : "";
    preview.notes.push_back(fmt::format("{} line(s) on {} name no {}: {}{}, {} in all. It comes in as an opening "
                                        "balance of \"{}\", to be applied or credited from there like any other.",
                                        lines.size(), account, contact, fmt::join(listed, "; "), more,
                                        money::format_dollars(found->amount_cents), nobody));
    if (std::ranges::find(new_names, nobody) == new_names.end()) {
        new_names.emplace_back(nobody);
    }
}

// Counts entries that are neither imported transactions nor opening offsets, then takes away the
// opening documents. With ids 1 to 3 entered by hand, 4 to 10 imported, 11 and 12 opening bills
// and 13 the offset, the first query gives 5, and the ids between 10 and 13 remove 2, leaving 3.
std::int64_t count_other_entries(db::Connection& books) {
    auto count = books.one<std::int64_t>(
        "SELECT count(*) FROM journal_entries WHERE id NOT IN (SELECT journal_entry_id FROM wave_imports) AND source <> ?1",
        ledger::Source::wave_opening);
    // The first import posts its transactions, then the opening bills and invoices of what was unpaid, then the
    // entry that offsets those, all in one transaction. So the entries after its last transaction and before that
    // offset are its own opening documents.
    const auto openings = books.all<std::pair<std::optional<RowId>, RowId>>(R"(
        SELECT (SELECT max(journal_entry_id) FROM wave_imports WHERE journal_entry_id < o.id), o.id
        FROM journal_entries o WHERE o.source = ?1)",
                                                                            ledger::Source::wave_opening);
    for (const auto& [last_transaction_id, offset_id] : openings) {
        // max over no rows is null, so an offset with no imported transaction before it takes
        // nothing away.
        if (last_transaction_id) {
            count -= books.one<std::int64_t>("SELECT count(*) FROM journal_entries WHERE id > ?1 AND id < ?2",
                                             *last_transaction_id, offset_id);
        }
    }
    return count;
}

} // namespace

std::unordered_set<std::string> imported_ids(db::Connection& books) {
    std::unordered_set<std::string> ids;
    for (auto&& id : books.rows<std::string>("SELECT transaction_id FROM wave_imports")) {
        ids.insert(std::move(id));
    }
    return ids;
}

WavePreview preview(db::Connection& books, const std::string& path) {
    const auto exported = read_export(platform::checked_path(path));
    const auto imported = imported_ids(books);
    // Counts not named here start at zero, which count_transactions relies on when it increments
    // them. Unused accounts are proposed for deactivation only when the books hold no entries.
    WavePreview found{
        .plan = {.path = path,
                 .digest = exported.digest,
                 .accounts = plan_accounts(exported, quickbooks::load_chart(books)),
                 .deactivate_unused = quickbooks::count_entries(books) == 0},
        .notes = exported.notes,
        .first_date = exported.first_date,
        .last_date = exported.last_date,
        .other_entries = count_other_entries(books),
    };
    for (const auto& account : found.plan.accounts) {
        note_account(found.notes, account);
    }
    count_transactions(found, exported, imported);

    std::tie(found.new_vendors, found.existing_vendors) = new_names(books, subledger::payables, vendor_list(exported));
    std::tie(found.new_customers, found.existing_customers) =
        new_names(books, subledger::receivables, customer_list(exported));
    // Declared outside the branch because the unnamed lines are read below; with nothing new they
    // stay empty.
    ContactBalances balances;
    if (found.new_transactions > 0) {
        balances = contact_balances(exported.transactions, imported);
        found.vendor_balances = std::move(balances.vendors);
        found.customer_balances = std::move(balances.customers);
    }
    note_contacts(found, books, imported.empty());
    note_unnamed(found, balances.unnamed_payables, found.vendor_balances, found.new_vendors, no_vendor,
                 "Accounts Payable", "vendor");
    note_unnamed(found, balances.unnamed_receivables, found.customer_balances, found.new_customers, no_customer,
                 "Accounts Receivable", "customer");
    return found;
}

} // namespace quorin::wave
