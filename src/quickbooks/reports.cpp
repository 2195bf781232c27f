/*
 * Turns the sheets of five QuickBooks reports into typed rows for the plan. Each reader lists the
 * titles that its columns may have, and `Report` finds the header row by them and splits the sheet
 * there. The reader then walks the data, passes over headings, totals and incomplete rows, and
 * refuses a file that lacks the columns it needs. Bills and employees first go through all their
 * dates to settle the order of day and month, so that one report is read one way throughout.
 */
#include "quickbooks/reports.h"

#include "base/text.h"
#include "quickbooks/cells.h"
#include "quickbooks/report_text.h"

#include <algorithm>
#include <span>
#include <unordered_set>

namespace quorin::quickbooks::reports {
namespace {

using sheet::cell;
using sheet::ColumnIndex;
using sheet::normalize;
using sheet::Row;

constexpr bool is_required = true;

/// A sheet split at its header row. `columns` are in the order they were asked for.
template <std::size_t ColumnCount>
struct Report {
    Report(std::string_view report_name, std::string_view reason, const sheet::Rows& rows,
           const sheet::Column (&wanted)[ColumnCount])
        : name(report_name), needs(reason) {
        const auto header = sheet::find_header(rows, {std::begin(wanted), std::end(wanted)});
        // Has to come before `header` is read below, which is empty when no row fits. It uses
        // `name` and `needs`, already set by the initializer list.
        expect(header.has_value(), needs);
        // With the header in row 3, counted from 0, rows 0 to 2 are titles and the data starts at
        // row 4.
        titles = std::span{rows}.first(header->row);
        data = std::span{rows}.subspan(header->row + 1);
        // The readers unpack `columns` by position. All entries have the same type, so a title
        // list and its names in a different order would still compile and read the wrong cells.
        std::ranges::copy(header->columns, columns.begin());
    }

    void expect(bool rule, std::string_view reason) const {
        require(rule, "That file doesn't look like the {} report ({}). Check you picked the right file.", name, reason);
    }

    // Both columns count together: a single 25/12/2024 in either one settles the order for the
    // whole report.
    DateOrder date_order(ColumnIndex one, ColumnIndex other) const {
        std::vector<std::string_view> cells;
        for (const auto& row : data) {
            cells.insert(cells.end(), {cell(row, one), cell(row, other)});
        }
        return detect_date_order(cells);
    }

    std::string_view name;
    std::string_view needs;
    // Both spans point into the caller's rows and don't copy them, so the rows must outlive the
    // report.
    std::span<const Row> titles;
    std::span<const Row> data;
    std::array<ColumnIndex, ColumnCount> columns;
};

std::optional<std::string> filled(const Row& row, ColumnIndex column) {
    return text::trim_optional(cell(row, column));
}

Address read_address(const Row& row, ColumnIndex street, ColumnIndex city, ColumnIndex province,
                     ColumnIndex postal_code) {
    Address address{filled(row, street), filled(row, city), filled(row, province), filled(row, postal_code)};
    // Only an address without a city of its own is taken apart. Otherwise a comma in the street
    // line, as in "12 Main St, Unit 4", is left alone.
    if (!address.city) {
        split_address(address);
    }
    return address;
}

std::optional<Date> as_of_date(std::span<const Row> titles) {
    constexpr std::string_view label = "as of";
    for (const auto& row : titles) {
        // The comma of "December 31, 2024" may have split the date over two cells.
        std::string title;
        for (const auto& piece : row) {
            // "As of December 31" and "2024" in two cells become "as of december 31, 2024". Empty
            // cells add no comma, and the lower case lets the label match however it is written.
            title.append(title.empty() || piece.empty() ? "" : ", ").append(text::to_lower(piece));
        }
        if (const auto start = title.find(label); start != std::string::npos) {
            // A row that has the label but no readable date doesn't end the search; the next title
            // row is tried.
            if (const auto date = sheet::parse_date(title.substr(start + label.size()), /*month_first=*/false)) {
                return date;
            }
        }
    }
    return std::nullopt;
}

/// Stricter than `is_total`, because a business may well be called "Total Office Supply".
bool is_vendor_total(std::string_view normalized_name) {
    return normalized_name == "total" || normalized_name.starts_with("total for ");
}

// True for a date such as 03/04/2025, which changes with the order. 04/04/2025 reads the same both
// ways, and the year in front of 2025-03-04 has more than two characters, so neither counts.
bool depends_on_date_order(std::string_view date) {
    const auto pieces = text::split(date, "/-.");
    return pieces.size() == 3 && pieces[0].size() <= 2 && pieces[0] != pieces[1];
}

/// The first name and the last, of "Rivers, Sam" or "Anna Mae Rivers".
std::pair<std::string, std::string> split_full_name(std::string_view name) {
    if (const auto comma = name.find(','); comma != std::string_view::npos) {
        return {text::trim(name.substr(comma + 1)), text::trim(name.substr(0, comma))};
    }
    // The last word is the family name. Without a space, `rfind` gives `npos` and `min` the full
    // length, so the last name comes out empty and `read_employee_list` leaves the row out.
    const auto space = std::min(name.rfind(' '), name.size());
    return {text::trim(name.substr(0, space)), text::trim(name.substr(space))};
}

} // namespace

std::vector<AccountListRow> read_account_list(const sheet::Rows& rows) {
    const Report report{"Account List",
                        "it needs Account and Type columns",
                        rows,
                        {
                            {{"account", "account name", "name", "full name"}, is_required},
                            {{"type", "account type"}, is_required},
                            {{"account #", "account number", "number", "acct #", "acct. #", "account no."}},
                        }};
    const auto [account, type, number] = report.columns;

    std::vector<AccountListRow> accounts;
    for (const auto& row : report.data) {
        const auto& path = cell(row, account);
        // A row needs both a name and a type to count as an account, which passes over section
        // headings and blank lines.
        if (!path.empty() && !cell(row, type).empty() && !is_total(path)) {
            const auto leaf = split_leaf(path);
            const auto own_number = filled(row, number);
            // A number in its own column wins over one written in front of the name, as in "1010
            // Chequing".
            accounts.push_back({path, leaf.name, cell(row, type), own_number ? own_number : leaf.number});
        }
    }
    // A header that fits with nothing usable below it is also treated as the wrong file.
    report.expect(!accounts.empty(), "no accounts were found in it");
    return accounts;
}

TrialBalanceReport read_trial_balance(const sheet::Rows& rows) {
    const Report report{"Trial Balance",
                        "it needs Debit and Credit columns",
                        rows,
                        {
                            {{"debit"}, is_required},
                            {{"credit"}, is_required},
                            {{"account", "account name"}},
                        }};
    const auto [debit, credit, account] = report.columns;

    TrialBalanceReport found{.as_of = as_of_date(report.titles)};
    for (const auto& row : report.data) {
        // The account column isn't required, since its header may be blank or titled otherwise.
        // The first column is then taken for it.
        const auto& name = cell(row, account.value_or(0));
        if (name.empty() || is_total(name)) {
            continue;
        }
        // Amounts on both sides are netted, and an empty cell counts as zero. A debit of 200.00
        // and a credit of 500.00 give -300.00, stored as debit 0 and credit 300.00, so a line
        // never has both. Accounts that net to zero are left out.
        const auto net = sheet::parse_amount(cell(row, debit)).value_or(0_cents) -
                         sheet::parse_amount(cell(row, credit)).value_or(0_cents);
        if (!net.is_zero()) {
            found.lines.push_back({name, std::max(net, 0_cents), std::max(-net, 0_cents)});
        }
    }
    report.expect(!found.lines.empty(), "no balances were found in it");
    return found;
}

std::vector<VendorRow> read_vendor_list(const sheet::Rows& rows) {
    const Report report{
        "Vendor Contact List",
        "it needs a Vendor column",
        rows,
        {
            {{"vendor", "vendor name", "display name", "supplier", "name"}},
            {{"company", "company name"}},
            {{"full name", "contact", "contact name"}},
            {{"email", "e-mail", "email address"}},
            {{"phone numbers", "phone", "phone number", "telephone"}},
            {{"billing address", "address", "street address", "street", "address line 1"}},
            {{"city", "town", "city/town"}},
            {{"province", "state", "province/state", "state/province", "region"}},
            {{"postal code", "zip", "postal", "zip code", "postal/zip code", "zip/postal code"}},
            {{"account #", "account no.", "account number", "acct #"}},
            {{"business id no.", "business id", "business number", "tax id", "gst/hst number", "tax reg. no."}},
            {{"terms"}},
            {{"notes", "note"}},
        }};
    const auto [vendor, company, contact, email, phone, street, city, province, postal_code, account_number, tax_number,
                terms, notes] = report.columns;
    // Neither column is marked as required, because either is enough by itself. The check is
    // therefore made here.
    report.expect(vendor || company, report.needs);

    std::vector<VendorRow> vendors;
    std::unordered_set<std::string> seen;
    for (const auto& row : report.data) {
        const auto name = filled(row, vendor).value_or(text::trim(cell(row, company)));
        const auto normalized = normalize(name);
        // The order of the tests matters: `insert` runs last, so blanks and totals never enter
        // `seen`. Of several rows with the same normalized name, only the first is kept.
        if (name.empty() || is_vendor_total(normalized) || !seen.insert(normalized).second) {
            continue;
        }
        // The cell may list several addresses, and the first is used. It is trimmed before the
        // cut, or a leading space would leave nothing.
        const auto emails = text::trim(cell(row, email));
        vendors.push_back({
            .name = name,
            .contact_name = filled(row, contact),
            .email = text::trim_optional(emails.substr(0, emails.find_first_of(" ,;"))),
            .phone = clean_phone(cell(row, phone)),
            .address = read_address(row, street, city, province, postal_code),
            .account_number = filled(row, account_number),
            .tax_number = filled(row, tax_number),
            .terms_days = terms_days(cell(row, terms)),
            .notes = filled(row, notes),
        });
    }
    report.expect(!vendors.empty(), "no vendors were found in it");
    return vendors;
}

ReportRows<BillRow> read_unpaid_bills(const sheet::Rows& rows) {
    const Report report{"Unpaid Bills",
                        "it needs Date and Open Balance columns",
                        rows,
                        {
                            {{"date", "txn date", "transaction date"}, is_required},
                            {{"open balance", "balance", "open bal"}, is_required},
                            {{"vendor", "vendor name", "name", "supplier"}},
                            {{"transaction type", "type", "txn type"}},
                            {{"num", "no.", "number", "bill no.", "ref no."}},
                            {{"due date"}},
                        }};
    const auto [date, open_balance, vendor, type, number, due_date] = report.columns;
    // Settled over the whole report before any row is read, since a date that proves the order may
    // come after others that don't.
    const auto order = report.date_order(date, due_date);

    ReportRows<BillRow> found;
    std::string group;
    bool order_matters = false;
    for (const auto& row : report.data) {
        const auto billed = sheet::parse_date(cell(row, date), order.month_first);
        const auto amount = sheet::parse_amount(cell(row, open_balance));
        // A vendor's name stands alone above its bills. What tells it from the total below them is the amount, since
        // the name too may begin with "Total".
        if (!billed && !amount && !cell(row, 0).empty()) {
            group = cell(row, 0);
        }
        // Headings have no date and no amount, and totals have an amount but no date, so both end
        // here, as does a bill with nothing left to pay.
        if (!billed || !amount || amount->is_zero()) {
            continue;
        }
        // The vendor's own cell comes first, then the heading last seen above the row. A bill with
        // neither stops the reading, as it can't be put to anyone.
        const auto name = filled(row, vendor).value_or(group);
        require(!name.empty(), "A bill dated {} in the Unpaid Bills report has no vendor.", *billed);
        // A bill is never due before its own date: one dated 2025-03-10 and due 2025-03-01 gets
        // 2025-03-10. So does one whose due date is missing or unreadable.
        const auto due = std::max(*billed, sheet::parse_date(cell(row, due_date), order.month_first).value_or(*billed));
        // Reports may show a credit with or without a minus sign. Taking `abs` first makes a
        // vendor credit of 75.00 or -75.00 come out as -75.00 both ways.
        const bool is_credit = normalize(cell(row, type)).find("credit") != std::string::npos;
        found.rows.push_back(
            {name, filled(row, number), billed->iso(), due.iso(), is_credit ? -amount->abs() : *amount});
        order_matters = order_matters || depends_on_date_order(cell(row, date));
    }
    // The note needs both: no clear proof of the order, and at least one imported bill whose date
    // would change with it.
    if (order.is_ambiguous && order_matters) {
        found.notes.emplace_back(
            "The Unpaid Bills dates could be read either way (such as 03/04/2025); they were read as day/month/year.");
    }
    return found;
}

ReportRows<EmployeeRow> read_employee_list(const sheet::Rows& rows) {
    const Report report{"Employee list",
                        "it needs an Employee or First and Last Name column",
                        rows,
                        {
                            {{"employee", "name", "full name", "employee name", "display name"}},
                            {{"first name", "given name"}},
                            {{"last name", "family name", "surname"}},
                            {{"email", "e-mail", "email address"}},
                            {{"phone", "phone numbers", "phone number", "mobile", "home phone"}},
                            {{"address", "billing address", "street address", "home address", "street"}},
                            {{"city", "town"}},
                            {{"province", "state", "province/state"}},
                            {{"postal code", "zip", "postal", "zip code"}},
                            {{"hire date", "start date", "date hired", "hired"}},
                            {{"birth date", "date of birth", "birthday", "birthdate"}},
                            {{"status"}},
                        }};
    const auto [employee, first_name, last_name, email, phone, street, city, province, postal_code, hired, born,
                status] = report.columns;
    // Either the full name or both of its halves will do, which the `is_required` flag of a single
    // column can't express.
    report.expect(employee || (first_name && last_name), report.needs);
    const auto read_date = [order = report.date_order(hired, born)](std::string_view text) {
        const auto date = sheet::parse_date(text, order.month_first);
        // A date that can't be read becomes no date, and the employee is still imported.
        return date ? std::optional{date->iso()} : std::nullopt;
    };

    ReportRows<EmployeeRow> found;
    int inactive_count = 0;
    for (const auto& row : report.data) {
        auto first = text::trim(cell(row, first_name));
        auto last = text::trim(cell(row, last_name));
        // The full name steps in when either half is missing, and then replaces both. A total is
        // kept out, or "Total Employees" would become a person with the first name "Total".
        if ((first.empty() || last.empty()) && !is_total(cell(row, employee))) {
            std::tie(first, last) = split_full_name(text::trim(cell(row, employee)));
        }
        if (first.empty() || last.empty()) {
            continue;
        }
        // Only these three words leave an employee out; an empty or unknown status counts as
        // active. Rows without a usable name are gone by now, so they don't add to the number in
        // the note.
        if (const auto word = normalize(cell(row, status));
            word == "inactive" || word == "released" || word == "terminated") {
            ++inactive_count;
            continue;
        }
        found.rows.push_back({
            .first_name = first,
            .last_name = last,
            .email = filled(row, email),
            .phone = clean_phone(cell(row, phone)),
            .address = read_address(row, street, city, province, postal_code),
            .hire_date = read_date(cell(row, hired)),
            .birth_date = read_date(cell(row, born)),
        });
    }
    if (inactive_count > 0) {
        found.notes.push_back(
            fmt::format("{} inactive employee(s) in the employee list were left out.", inactive_count));
    }
    return found;
}

} // namespace quorin::quickbooks::reports
