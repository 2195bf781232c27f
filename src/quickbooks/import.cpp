/*
 * Writes a finished plan into a company's books in one transaction, so that a failure part way
 * leaves nothing behind. Accounts are placed first, because the opening entry needs their ids, and
 * vendors come before the bills that name them. The opening entry puts payables and receivables
 * into opening balance equity, and the bills then move their amounts out of that same account. One
 * `ContactsOnFile` serves both the vendor list and the bills, and employees come last.
 */
#include "quickbooks/import.h"

#include "companies/demo_guards.h"
#include "companies/details.h"
#include "db/dates.h"
#include "gst_hst/figures.h"
#include "gst_hst/periods.h"
#include "ledger/posting.h"
#include "modules/modules.h"
#include "payables/bill_saving.h"
#include "payables/vendors.h"
#include "payroll/employees.h"
#include "quickbooks/on_file.h"
#include "quickbooks/wording.h"

#include <algorithm>
#include <array>

namespace quorin::quickbooks {
namespace {

namespace account_number = ledger::account_number;
using payables::vendors::Vendor;

// Stands in when the company has no province, and is what an employee gets on the second, reduced
// try even if the company has one.
constexpr const char* fallback_province = "NS";

// The entry and the bills are checked apart, so a plan with neither, such as one of accounts and
// vendors, can be imported again. The date is required only when there is something to date; the
// code that later dereferences `cut_off_date` depends on this having run first.
void check_opening(db::Connection& books, const Plan& plan) {
    require(plan.opening_lines.empty() || !already_imported(books),
            "Opening balances have already been imported from QuickBooks into this company.");
    require(plan.bills.empty() || !has_opening_bills(books),
            "This company already has opening balance bills, so the unpaid bills weren't imported again. "
            "Leave the Unpaid Bills report out.");
    if (!plan.opening_lines.empty() || !plan.bills.empty()) {
        db::require_date(plan.cut_off_date.value_or(""), "Enter the date the opening balances are as of.");
    }
}

Vendor vendor_from(const VendorRow& row) {
    return {.name = row.name,
            .contact_name = row.contact_name,
            .email = row.email,
            .phone = row.phone,
            .address_line1 = row.address.address_line1,
            .city = row.address.city,
            .province = row.address.province,
            .postal_code = row.address.postal_code,
            .account_number = row.account_number,
            .tax_number = row.tax_number,
            .terms_days = row.terms_days,
            .notes = row.notes};
}

// Vendors from the list and those named on bills come through here with the same `vendors`, which
// is how a bill finds the vendor that a row created. A bill supplies only a name, so the rows have
// to go first for their details to be saved.
RowId place_vendor(db::Connection& books, ContactsOnFile& vendors, const Vendor& vendor) {
    const auto save = [&] { return payables::vendors::save_among(books, vendor, vendors.names()); };
    return vendors.find_or_create(vendor.name, [&] { return concerning(save, "Vendor {}", vendor.name); });
}

RowId post_opening_entry(db::Connection& books, const Plan& plan, const PlacedAccounts& placed, RowId equity_id) {
    const AccountIndex index{plan.accounts};
    // Compared by id below, so an old account of whatever name or type counts as made of documents
    // once it is sent to one of these two.
    const std::array control_ids{ledger::account_id_by_number(books, account_number::payables),
                                 ledger::account_id_by_number(books, account_number::receivables)};
    ledger::NewJournalEntry entry{*plan.cut_off_date, "Opening balances from QuickBooks"};
    for (const auto& line : plan.opening_lines) {
        // The trial balance may name an account a little differently from the plan. The index
        // gives its place in `plan.accounts`, and the name found there, not the line's own, is the
        // key to `placed.ids`. `at` finds it because `import` placed each of the plan's accounts
        // under that name.
        const auto place = required(index.find_account_map(line.qb_name), "Choose where {} goes.", line.qb_name);
        const auto account_id = placed.ids.at(plan.accounts[place].qb_name);
        // Accounts Payable and Receivable are made of open documents, each of its vendor or customer: the opening
        // bills move their amounts from equity, as the opening invoices that the user enters later do. A balance
        // with no one behind it would be counted again by those.
        const bool is_made_of_documents = std::ranges::find(control_ids, account_id) != control_ids.end();
        // A tax account's lines count on the return of the period that holds them, and this entry's count on none:
        // a balance there would stay when the return moves the period's tax on.
        if (gst_hst::is_tax_account(books, account_id)) {
            const auto tax_account = ledger::get_account(books, account_id);
            refuse("{} goes into {} {}, which holds only the tax of what is entered here. Send it to {} GST/HST "
                   "Payable: what QuickBooks shows of GST/HST at the cut-off is owed to the CRA.",
                   line.qb_name, tax_account.number, tax_account.name, account_number::gst_hst_payable);
        }
        // Only the account changes, not the amounts, so the entry balances exactly when the trial
        // balance does. A receivables line with a debit of 500.00 becomes a debit of 500.00 to
        // equity and still carries its QuickBooks name.
        entry.lines.push_back(
            {is_made_of_documents ? equity_id : account_id, line.qb_name, line.debit_cents, line.credit_cents});
    }
    try {
        return ledger::post_entry(books, entry, ledger::Source::quickbooks);
    } catch (const AppError& error) {
        // The ledger's refusal is recognised by how its message ends. If that wording changes,
        // this advice no longer appears and the ledger's own message is passed on, as every other
        // error is.
        require(
            !std::string_view{error.text()}.ends_with("must be equal."),
            "The trial balance's debits and credits don't match. Export the Trial Balance again and check its totals.");
        throw;
    }
}

void create_bills(db::Connection& books, const Plan& plan, ContactsOnFile& vendors, RowId equity_id,
                  QuickBooksImportResult& result) {
    std::vector<payables::bills::OpeningBalance> balances;
    for (const auto& bill : plan.bills) {
        // A vendor missing from the vendor list is created here with nothing but its name.
        const auto vendor_id = place_vendor(books, vendors, {.name = bill.vendor});
        balances.push_back({vendor_id, bill.bill_number, bill.bill_date, bill.due_date, bill.amount_cents});
    }
    // The bills are created in one call against the equity account, and the count comes from what
    // it returns, not from the plan.
    result.bills_created = std::ssize(payables::bills::create_opening(books, equity_id, balances));
}

/// Details that payroll refuses don't stop the import: the employee comes in without them, for the user to finish.
void create_employee(db::Connection& books, const EmployeeRow& row, const Plan& plan, const std::string& province,
                     const std::string& today) {
    // The least that an employee is saved with: no birth date, address, email or phone. A missing
    // hire date becomes the day of the import.
    const payroll::Employee reduced{.first_name = row.first_name,
                                    .last_name = row.last_name,
                                    .hire_date = row.hire_date.value_or(today),
                                    .province = fallback_province,
                                    .pay_frequency = plan.pay_frequency,
                                    .pay_type = "hourly",
                                    .vacation_pay_mode = "each_pay",
                                    .dental_benefits_code = 1};
    // Begun as a copy, so that both tries share the same pay settings and differ only in the
    // personal details and the province.
    auto full = reduced;
    full.birth_date = row.birth_date;
    full.address_line1 = row.address.address_line1;
    full.city = row.address.city;
    full.address_province = row.address.province;
    full.postal_code = row.address.postal_code;
    full.email = row.email;
    full.phone = row.phone;
    full.province = province;
    try {
        payroll::employees::save_employee(books, full);
    } catch (const AppError& error) {
        // After a failure of the database itself the transaction may be gone, and a second try would be kept.
        if (error.kind() != AppError::Kind::Message) {
            throw;
        }
        // Not caught: if even these details are refused, the error leaves `import` before it
        // commits, and the whole import fails.
        payroll::employees::save_employee(books, reduced);
    }
}

void create_employees(db::Connection& books, const Plan& plan, const std::string& today) {
    // Called only for a plan with employees, so a company without payroll can still import
    // everything else.
    modules::require_module(books, Module::payroll);
    const auto province = companies::details(books).province.value_or(fallback_province);
    for (const auto& row : plan.employees) {
        concerning([&] { create_employee(books, row, plan, province, today); }, "{} {}", row.first_name, row.last_name);
    }
}

} // namespace

QuickBooksImportResult import(db::Connection& books, const Plan& plan, const std::string& today) {
    companies::refuse_in_demo(books, "Importing from QuickBooks");
    db::Transaction transaction{books};
    // Checked before the first write, since placing accounts already changes the books.
    check_opening(books, plan);

    Destinations destinations;
    for (const auto& account : plan.accounts) {
        destinations.emplace_back(account.qb_name, account.destination);
    }
    const auto placed = place_accounts(books, destinations, plan.deactivate_unused);
    QuickBooksImportResult result{.accounts = placed.counts};
    ContactsOnFile vendors{books, subledger::payables};
    for (const auto& row : plan.vendors) {
        place_vendor(books, vendors, vendor_from(row));
    }

    // Shared by the entry and the bills, so that they meet in one account: payables of 300.00 in
    // the trial balance go into equity, and opening bills of 300.00 take them out again. Whatever
    // the bills don't cover stays there.
    const auto equity_id = ledger::account_id_by_number(books, account_number::opening_balance_equity);
    if (!plan.opening_lines.empty()) {
        result.opening_entry_id = post_opening_entry(books, plan, placed, equity_id);
        // Worked out only when opening balances were posted and sales tax is in use; otherwise the
        // result has no first return.
        if (modules::is_enabled(books, Module::sales_tax)) {
            result.first_return = gst_hst::first_return_after(books, db::require_date(*plan.cut_off_date));
        }
    }
    if (!plan.bills.empty()) {
        create_bills(books, plan, vendors, equity_id, result);
    }
    // Read after the bills, which may have added vendors of their own.
    result.vendors_created = vendors.created();
    if (!plan.employees.empty()) {
        create_employees(books, plan, today);
        // Each row has been saved, in full or reduced, or an error would have ended the import, so
        // the number of rows is the number created.
        result.employees_created = std::ssize(plan.employees);
    }
    // The last step that can matter to the books: an error thrown anywhere above skips it.
    transaction.commit();
    return result;
}

} // namespace quorin::quickbooks
