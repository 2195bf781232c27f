#include "wave/export.h"

#include "base/text.h"
#include "base/text_length.h"
#include "db/dates.h"
#include "formats/zip_reader.h"
#include "platform/digest.h"
#include "quickbooks/cells.h"
#include "wave/sheet.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

namespace quorin::wave {
namespace {

/// Of the export, and of what its members inflate to together. Their text stays in memory while it is read, and what
/// is read from it takes about as much again, so this and the limit on rows keep the reader within its memory.
constexpr std::size_t largest_text = std::size_t{64} << 20;

/// The contents of each. A list that is missing is as good as an empty one.
struct Files {
    std::string accounting;
    std::string vendors;
    std::string customers;
    /// Of the bytes of all three as they were read.
    std::string digest;
};

Files unzip(const Path& path) {
    const auto bytes = platform::read_file(path, largest_text);
    auto archive = formats::ZipReader::open_bytes(bytes);
    archive.limit_total(largest_text);
    std::unordered_map<std::string, formats::ZipReader::Member> members;
    for (const auto& member : archive.members()) {
        const auto name = text::to_lower(text::split(member.name, "/").back());
        // Wave exports one business at a time: two lists of one kind would be two businesses mixed, or a trap.
        const bool is_read = name == "accounting.csv" || name == "vendors.csv" || name == "customers.csv";
        require(!is_read || members.try_emplace(name, member).second,
                "That zip holds more than one {}. Choose the export of one business, as Wave downloads it.", name);
    }
    require(members.contains("accounting.csv"),
            "That zip doesn't have Wave's accounting.csv in it. "
            "In Wave, use Settings → Data Export → Export all transactions as CSV.");
    const auto read = [&](const char* name) {
        return members.contains(name) ? archive.read(members.at(name), largest_text) : "";
    };
    return {read("accounting.csv"), read("vendors.csv"), read("customers.csv")};
}

/// A list beside the accounting file, within what is left of the limit on text.
std::string read_beside(const Path& path, std::string_view name, std::size_t room) {
    try {
        return platform::read_file(path.parent_path() / name, room);
    } catch (const AppError&) {
        return {};
    }
}

Files read_files_as_they_are(const Path& path) {
    const auto extension = quickbooks::sheet::extension_of(path);
    if (extension == ".zip") {
        return unzip(path);
    }
    require(
        extension == ".csv",
        "Choose the .zip that Wave's \"Export all transactions as CSV\" downloads, or the accounting.csv inside it.");
    Files files{platform::read_file(path, largest_text), {}, {}};
    files.vendors = read_beside(path, "vendors.csv", largest_text - files.accounting.size());
    files.customers = read_beside(path, "customers.csv", largest_text - files.accounting.size() - files.vendors.size());
    return files;
}

Files read_files(const Path& path) {
    auto files = read_files_as_they_are(path);
    platform::Digest digest;
    for (auto* file : {&files.accounting, &files.vendors, &files.customers}) {
        digest.add(fmt::format("{}:", file->size()));
        digest.add(*file);
        *file = text::as_text(*file);
    }
    files.digest = digest.finish();
    return files;
}

/// Wave keeps no longer texts than the books do, nor any that the books refuse to hold.
template <class Text>
Text fitting(std::string_view column, Text text) {
    text::require_clean_in_file(column, text);
    require(text::fits(column, text), "{}", text::too_long_in_file);
    return text;
}

std::optional<Cents> read_amount(std::string_view cell) {
    return cell.empty() ? 0_cents : quickbooks::sheet::parse_amount(cell);
}

/// Rows of one transaction that stand apart in the file were read as parts of their own: each part joins the first,
/// in the order of the rows. Sorting finds them without a table of every id, which would take as much memory as the
/// transactions themselves.
void join_parts(std::vector<Transaction>& transactions) {
    std::vector<std::uint32_t> order(transactions.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, {},
                             [&](std::uint32_t index) -> const std::string& { return transactions[index].id; });
    std::vector<bool> joined(transactions.size());
    for (std::size_t first = 0, next = 1; next < order.size(); ++next) {
        auto& whole = transactions[order[first]];
        auto& part = transactions[order[next]];
        if (part.id != whole.id) {
            first = next;
            continue;
        }
        std::ranges::move(part.lines, std::back_inserter(whole.lines));
        joined[order[next]] = true;
    }
    // Each is tested before anything is moved onto its place.
    std::erase_if(transactions, [&](const Transaction& part) { return joined[&part - transactions.data()]; });
}

/// In the order in which their ids first appear. The rows of one need not be next to each other.
void read_transactions(std::string_view bytes, Export& found) {
    Sheet sheet{bytes};
    const auto id = sheet.find_column({"transaction id"});
    const auto date = sheet.find_column({"transaction date"});
    const auto account_name = sheet.find_column({"account name"});
    const auto debit = sheet.find_column({"debit amount"});
    const auto credit = sheet.find_column({"credit amount"});
    const auto description = sheet.find_column({"transaction description"});
    const auto line_description = sheet.find_column({"transaction line description"});
    const auto notes = sheet.find_column({"notes / memo", "notes"});
    const auto account_group = sheet.find_column({"account group"});
    const auto account_type = sheet.find_column({"account type"});
    const auto account_id = sheet.find_column({"account id"});
    const auto customer = sheet.find_column({"customer"});
    const auto vendor = sheet.find_column({"vendor"});
    require(id && date && account_name && debit && credit,
            "That doesn't look like Wave's accounting.csv: it needs Transaction ID, Account Name, and Debit and Credit "
            "columns.");

    const auto name = [&](ColumnIndex column) { return fitting("name", found.names.clean(sheet.field(column))); };
    const auto note = [&](ColumnIndex column) { return fitting("description", sheet.clean_cell(column)); };
    std::size_t bad_lines = 0;
    while (sheet.next_row()) {
        const auto transaction_id = sheet.cell(id);
        const auto account = name(account_name);
        if (transaction_id.empty() || account.empty()) {
            continue;
        }
        const auto debit_cents = read_amount(sheet.cell(debit));
        const auto credit_cents = read_amount(sheet.cell(credit));
        if (!debit_cents || !credit_cents) {
            ++bad_lines;
            continue;
        }
        if (found.transactions.empty() || found.transactions.back().id != transaction_id) {
            const auto described = note(description);
            found.transactions.push_back({transaction_id, text::first_characters(sheet.cell(date), 10),
                                          described.empty() ? note(notes) : described});
        }
        found.transactions.back().lines.push_back({
            .account_name = account,
            .account_group = name(account_group),
            .account_type = name(account_type),
            .account_id = name(account_id),
            .description = note(line_description),
            .net_debit_cents = *debit_cents - *credit_cents,
            .customer = name(customer),
            .vendor = name(vendor),
        });
    }
    join_parts(found.transactions);
    if (bad_lines > 0) {
        found.notes.push_back(
            fmt::format("{} line(s) had amounts that couldn't be read and were left out.", bad_lines));
    }
}

std::vector<Contact> read_contacts(std::string_view bytes, std::string_view name_column) {
    Sheet sheet{bytes};
    const auto name = sheet.find_column({name_column, "name"});
    const auto first_name = sheet.find_column({"contact_first_name"});
    const auto last_name = sheet.find_column({"contact_last_name"});
    const auto email = sheet.find_column({"email"});
    const auto phone = sheet.find_column({"phone"});
    const auto mobile = sheet.find_column({"mobile"});
    const auto address_line1 = sheet.find_column({"address_line_1"});
    const auto address_line2 = sheet.find_column({"address_line_2"});
    const auto city = sheet.find_column({"city"});
    const auto province = sheet.find_column({"province/state"});
    const auto postal_code = sheet.find_column({"postal_code/zip_code"});
    const auto account_number = sheet.find_column({"account_number"});
    // Each is held to the limit of the contact's member that it fills, as anything else that fills it is.
    const auto filled = [&](ColumnIndex column, std::string_view member) {
        return text::trim_optional(fitting(member, sheet.clean_cell(column)));
    };

    std::vector<Contact> contacts;
    while (sheet.next_row()) {
        if (const auto known_as = filled(name, "name")) {
            const auto landline = filled(phone, "phone");
            contacts.push_back({
                .name = *known_as,
                .contact_name = text::trim_optional(
                    fitting("contact_name", sheet.clean_cell(first_name) + " " + sheet.clean_cell(last_name))),
                .email = filled(email, "email"),
                .phone = landline ? landline : filled(mobile, "phone"),
                .address_line1 = filled(address_line1, "address_line1"),
                .address_line2 = filled(address_line2, "address_line2"),
                .city = filled(city, "city"),
                .province = filled(province, "province"),
                .postal_code = filled(postal_code, "postal_code"),
                .account_number = filled(account_number, "account_number"),
            });
        }
    }
    return contacts;
}

Export read_contents(const Files& files) {
    Export found;
    read_transactions(files.accounting, found);
    require(!found.transactions.empty(), "No transactions were found in the Wave export.");
    if (!std::ranges::is_sorted(found.transactions, {}, &Transaction::date)) {
        std::ranges::stable_sort(found.transactions, {}, &Transaction::date);
    }
    for (const auto& transaction : found.transactions) {
        if (const auto date = Date::parse(transaction.date)) {
            found.first_date = found.first_date.value_or(*date);
            found.last_date = date;
        }
    }
    found.vendors = read_contacts(files.vendors, "vendor_name");
    found.customers = read_contacts(files.customers, "customer_name");
    found.digest = files.digest;
    return found;
}

} // namespace

Export read_export(const Path& path) {
    try {
        return read_contents(read_files(path));
    } catch (const AppError& error) {
        require(error.kind() != AppError::Kind::Io, "Couldn't read the Wave export: {}", error.text());
        throw;
    }
}

std::optional<std::string_view> check_transaction(const Transaction& transaction) {
    if (!db::is_valid_date(transaction.date)) {
        return "its date couldn't be read";
    }
    Cents debits;
    Cents credits;
    for (const auto& line : transaction.lines) {
        (line.net_debit_cents.is_positive() ? debits : credits) += line.net_debit_cents.abs();
    }
    if (debits.is_zero()) {
        return "it has no amounts";
    }
    if (debits != credits) {
        return "its debits and credits don't match";
    }
    return std::nullopt;
}

} // namespace quorin::wave
