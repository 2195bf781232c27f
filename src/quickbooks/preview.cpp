/*
 * Builds one plan out of whichever reports were chosen, and gathers notes on what the user has to
 * decide or check. The order of the steps matters: the trial balance is matched against the
 * accounts that the Account List has put in the plan, and the unpaid bills and the notes on
 * uncovered balances are then compared with the balances it left there. Vendors and employees that
 * the books already hold are dropped on the way. The text checks come last, over the finished
 * plan.
 */
#include "quickbooks/preview.h"

#include "base/text_length.h"
#include "ledger/accounts.h"
#include "modules/modules.h"
#include "quickbooks/on_file.h"
#include "quickbooks/report_text.h"
#include "quickbooks/wording.h"

#include <algorithm>

namespace quorin::quickbooks {
namespace {

sheet::Rows load(const std::string& path) {
    return sheet::load_sheet(platform::checked_path(path));
}

// A type that isn't recognized only adds a note. The row still goes through `match_account` and
// into the plan, so that the user can choose its type there.
void add_accounts(QuickBooksPreview& preview, Chart& chart, const std::vector<reports::AccountListRow>& rows) {
    for (const auto& row : rows) {
        if (!chart_type(row.type)) {
            preview.notes.push_back(fmt::format(
                "QuickBooks account type \"{}\" ({}) wasn't recognized; choose its type.", row.type, row.account));
        }
        preview.plan.accounts.push_back(match_account(row, chart));
    }
}

void add_balances(QuickBooksPreview& preview, Chart& chart, const reports::TrialBalanceReport& report) {
    auto& accounts = preview.plan.accounts;
    AccountIndex index{accounts};
    for (const auto& line : report.lines) {
        // A miss gives the size of the list, which is the place that the `push_back` below fills.
        // With 12 accounts in the plan, an unknown name gets place 12, and the balance is then
        // added there as for any other.
        const auto place = index.find_account_map(line.qb_name).value_or(accounts.size());
        if (place == accounts.size()) {
            const auto leaf = reports::split_leaf(line.qb_name);
            // The trial balance has no account types, so `type` stays empty here and the
            // destination may be left for the user to choose.
            accounts.push_back(
                match_account({.account = line.qb_name, .name = leaf.name, .number = leaf.number}, chart));
            // Keeps the index in step with the list. Without it, a second line of the same name
            // would miss and append the account again.
            index.add(line.qb_name);
        }
        // Debits count as positive and credits as negative, so a credit of 500.00 makes the
        // balance -500.00. Everything below that reads `balance_cents` relies on this sign. Lines
        // that lead to the same account add up.
        accounts[place].balance_cents += line.debit_cents - line.credit_cents;
    }
    preview.plan.opening_lines = report.lines;
    if (report.as_of) {
        preview.plan.cut_off_date = report.as_of->iso();
    }

    // An account is undecided when its destination names neither an account in the chart nor a
    // type.
    const auto undecided = std::ranges::count_if(accounts, [](const AccountMap& account) {
        return !account.destination.existing_id && account.destination.account_type.empty();
    });
    if (undecided > 0) {
        preview.notes.push_back(fmt::format(
            "{} account(s) in the trial balance weren't in the Account List; choose where each goes.", undecided));
    }
}

void add_vendors(QuickBooksPreview& preview, db::Connection& books, std::vector<VendorRow> rows) {
    const ContactsOnFile vendors{books, subledger::payables};
    const auto is_on_file = [&](const VendorRow& row) { return vendors.find(row.name).has_value(); };
    // `erase_if` returns how many rows it removed, so one pass both drops the vendors on file and
    // counts them.
    preview.existing_vendors = static_cast<std::int64_t>(std::erase_if(rows, is_on_file));
    preview.plan.vendors = std::move(rows);
}

void add_bills(QuickBooksPreview& preview, const reports::ReportRows<BillRow>& report) {
    std::ranges::copy(report.notes, std::back_inserter(preview.notes));
    preview.plan.bills = report.rows;
    const auto unpaid = money::sum(report.rows, &BillRow::amount_cents);
    const auto payables = payables_total(preview.plan.accounts);
    // Without opening lines there is no Accounts Payable balance to compare with, and the note
    // would be a false alarm. A difference is only reported; the bills stay in the plan either
    // way.
    if (unpaid != payables && !preview.plan.opening_lines.empty()) {
        preview.notes.push_back(fmt::format("The unpaid bills add up to {}, but Accounts Payable in the trial balance "
                                            "is {}. Check both reports are as of the same date.",
                                            money::format_dollars(unpaid), money::format_dollars(payables)));
    }
}

/// What the trial balance puts on an account that the plan sends to the chart's account with this number.
Cents balance_going_to(db::Connection& books, const Plan& plan, std::string_view number) {
    // When the chart has no account with this number, `id` is empty, and so is `existing_id` of an
    // account that isn't matched. Two empty optionals compare equal, so without the test of `id`
    // all the unmatched balances would be summed.
    const auto id = ledger::find_account_id(books, number);
    return money::sum(plan.accounts, [&](const AccountMap& account) {
        return id && account.destination.existing_id == id ? account.balance_cents : 0_cents;
    });
}

/// The import leaves Accounts Receivable and Payable to the open documents of customers and vendors, so a balance that
/// no document stands for goes to Opening Balance Equity. The user is told where to enter those documents.
void note_uncovered_balances(QuickBooksPreview& preview, db::Connection& books) {
    const auto& plan = preview.plan;
    if (plan.opening_lines.empty()) {
        return;
    }
    // Receivables are normally a debit, thus positive. A negative sum means that customers are in
    // credit, and it is negated for the note.
    if (const auto owed = balance_going_to(books, plan, ledger::account_number::receivables); owed.is_negative()) {
        // What customers have paid ahead or are owed back: an opening credit of each, entered with its minus sign.
        preview.notes.push_back(fmt::format(
            "Accounts Receivable in the trial balance is a credit of {}: what customers have paid ahead or are owed "
            "back. These reports don't say which customers, so it goes to Opening Balance Equity. Enter each "
            "customer's credit as a negative amount under Invoices › Opening balances, which moves it onto Accounts "
            "Receivable as their opening credit, to be applied or refunded from there.",
            money::format_dollars(-owed)));
    } else if (owed.is_positive()) {
        preview.notes.push_back(fmt::format(
            "Accounts Receivable in the trial balance is {}, but these reports don't say which customers owe it, so "
            "it goes to Opening Balance Equity. Enter each customer's unpaid invoices under Invoices › Opening "
            "balances, which moves them onto Accounts Receivable.",
            money::format_dollars(owed)));
    }
    // Payables are normally a credit, so the sign is turned: a balance of -4,000.00 is 4,000.00
    // owing. When the plan has bills, `add_bills` has already compared them with this account.
    if (const auto owing = -balance_going_to(books, plan, ledger::account_number::payables);
        !owing.is_zero() && plan.bills.empty()) {
        preview.notes.push_back(fmt::format(
            "Accounts Payable in the trial balance is {}, but no unpaid bills came with it, so it goes to Opening "
            "Balance Equity. Add the Unpaid Bills report, or enter each vendor's unpaid bills under Bills › Opening "
            "balances, which moves them onto Accounts Payable.",
            money::format_dollars(owing)));
    }
}

void add_employees(QuickBooksPreview& preview, db::Connection& books, reports::ReportRows<EmployeeRow> report) {
    std::ranges::copy(report.notes, std::back_inserter(preview.notes));
    // Employees on file go first, so the note about Payroll appears only when there is somebody
    // new to import.
    std::erase_if(report.rows,
                  [&](const EmployeeRow& row) { return employee_exists(books, row.first_name, row.last_name); });
    if (preview.payroll_enabled) {
        preview.plan.employees = std::move(report.rows);
    } else if (!report.rows.empty()) {
        preview.notes.emplace_back("Turn on Payroll under Settings → Features to import employees.");
    }
}

} // namespace

QuickBooksPreview preview(db::Connection& books, const ImportFiles& files) {
    require(files.account_list || files.trial_balance || files.vendors || files.unpaid_bills || files.employees,
            "Choose at least one QuickBooks report to import.");
    const auto entry_count = count_entries(books);
    // Deactivating unused accounts is proposed only for books without a single journal entry.
    QuickBooksPreview found{
        .plan = {.pay_frequency = "biweekly", .deactivate_unused = entry_count == 0},
        .existing_entries = entry_count,
        .payroll_enabled = modules::is_enabled(books, Module::payroll),
    };

    auto chart = load_chart(books);
    if (files.account_list) {
        add_accounts(found, chart, reports::read_account_list(load(*files.account_list)));
    }
    if (files.trial_balance) {
        add_balances(found, chart, reports::read_trial_balance(load(*files.trial_balance)));
    }
    if (files.vendors) {
        add_vendors(found, books, reports::read_vendor_list(load(*files.vendors)));
    }
    if (files.unpaid_bills) {
        add_bills(found, reports::read_unpaid_bills(load(*files.unpaid_bills)));
    }
    note_uncovered_balances(found, books);
    // The first return needs a cut-off that parses, opening lines and sales tax turned on. The
    // balance of GST/HST Payable is negated, so a credit of 900.00 shows as 900.00 owed.
    if (const auto cut_off = Date::parse(found.plan.cut_off_date.value_or(""));
        cut_off && !found.plan.opening_lines.empty() && modules::has_sales_tax(books)) {
        found.first_return = gst_hst::first_return_after(books, *cut_off);
        found.gst_hst_owed_cents = -balance_going_to(books, found.plan, ledger::account_number::gst_hst_payable);
    }
    if (files.employees) {
        add_employees(found, books, reports::read_employee_list(load(*files.employees)));
    }
    // Both checks cover the whole plan, so they have to follow the last step that adds to it.
    // Moved up, they would miss the employees.
    text::require_all_clean_in_file(found.plan);
    require(text::all_fit(found.plan), "{}", text::too_long_in_file);
    // Opening balances and bills are judged apart, each only if the plan has some. A plan of
    // vendors or employees alone is never marked as imported.
    found.already_imported = (!found.plan.opening_lines.empty() && already_imported(books)) ||
                             (!found.plan.bills.empty() && has_opening_bills(books));
    return found;
}

} // namespace quorin::quickbooks
