/*
 * Binds the commands for employees, opening figures, pay runs, held pay, remittances, ROEs and
 * T4s. Two adapters shape the replies: `on_stub` answers a change to one stub with a whole pay
 * run, and `then_held_accounts` answers a change with the held pay accounts. Two more helpers name
 * the modules, payroll alone or payroll with held pay.
 */
#include "commands/areas.h"
#include "payroll/drafts.h"
#include "payroll/held_payments.h"
#include "payroll/opening_vacation.h"
#include "payroll/openings.h"
#include "payroll/posting.h"
#include "payroll/remittances.h"
#include "payroll/roe_worksheet.h"
#include "payroll/t4.h"

namespace quorin::commands {
namespace {

using namespace payroll;

/// A stub knows its own run, so the page's `runId` only picks the run to answer with.
template <class... Parameters>
auto on_stub(runs::PayRunDetail (*change)(db::Connection&, Parameters...)) {
    // `run_id` is not passed on to `change`. A request with runId 3 and stubId 8 calls
    // `change(books, 8, ...)`, so "runId" has to come first in the names bound below, followed by
    // the function's own.
    return [change](db::Connection& books, RowId run_id, Parameters... arguments) {
        // Covers the change and the reading of the run. If either throws, the commit isn't reached
        // and the change doesn't stay.
        db::Transaction transaction{books};
        auto detail = change(books, arguments...);
        // If stub 8 is in run 5 but the page asked for run 3, `change` returns run 5 and run 3 is
        // read in its place. When the ids agree, no second read is needed.
        if (detail.run.run.id != run_id) {
            detail = runs::get_pay_run(books, run_id);
        }
        transaction.commit();
        return detail;
    };
}

// Whatever `change` returns is dropped, so functions with different results can share this one
// reply. The accounts are read after the change and so include its effect.
template <class Result, class... Parameters>
auto then_held_accounts(Result (*change)(db::Connection&, Parameters...)) {
    return [change](db::Connection& books, Parameters... arguments) {
        change(books, arguments...);
        return held::held_pay_accounts(books);
    };
}

} // namespace

void add_payroll_commands(Table& table) {
    const auto gated = [](auto function) { return on_books(Module::payroll, function); };
    // The inner braces pass both modules as one list.
    const auto held_gated = [](auto function) { return on_books({Module::payroll, Module::held_pay}, function); };

    table.add("list_employees", {}, gated(employees::list_employees));
    table.add("get_employee", {"id"}, gated(employees::get_employee));
    table.add("save_employee", {"employee"}, gated(employees::save_employee));
    table.add("payroll_openings", {"year"}, gated(openings::list_openings));
    table.add("save_payroll_opening", {"opening", "vacationOwedCents"}, gated(openings::save_payroll_opening));
    table.add("opening_vacation_in_books", {}, gated(openings::opening_vacation_in_books));
    table.add("record_opening_vacation", {}, gated(openings::record_opening_vacation));

    table.add("list_pay_runs", {}, gated(runs::list_pay_runs));
    table.add("create_pay_run", {"run"}, gated(runs::create_pay_run));
    table.add("get_pay_run", {"id"}, gated(runs::get_pay_run));
    table.add("delete_pay_run", {"id"}, gated(runs::delete_pay_run));
    table.add("post_pay_run", {"id"}, gated(runs::post_pay_run));
    table.add("void_pay_run", {"id"}, gated(runs::void_pay_run));
    table.add("add_pay_run_employee", {"runId", "employeeId"}, gated(runs::add_employee_to_run));
    table.add("remove_pay_stub", {"runId", "stubId"}, gated(on_stub(runs::remove_stub)));
    table.add("set_pay_stub_lines", {"runId", "stubId", "lines"}, gated(on_stub(runs::set_stub_lines)));
    table.add("set_pay_stub_extra_tax", {"runId", "stubId", "extraTaxCents"}, gated(on_stub(runs::set_extra_tax)));

    table.add("set_pay_stub_held", {"runId", "stubId", "heldCents", "note", "until", "returnedCents"},
              held_gated(on_stub(runs::set_stub_held)));
    // `give_back_held_pay` and `void_held_pay_payment` answer with this same list, so a page can
    // treat the three replies alike.
    table.add("held_pay_accounts", {}, held_gated(held::held_pay_accounts));
    table.add("give_back_held_pay", {"employeeId", "paidDate", "amountCents", "memo"},
              held_gated(then_held_accounts(held::give_back)));
    table.add("void_held_pay_payment", {"id"}, held_gated(then_held_accounts(held::void_payment)));

    table.add("payroll_remittances", {"year"}, gated(runs::remittance_months));
    table.add("record_payroll_remittance", {"month", "paidDate"}, gated(runs::record_remittance));
    table.add("list_roes", {"employeeId"}, gated(roe::list_roes));
    table.add("roe_defaults", {"employeeId"}, gated(roe::roe_defaults));
    table.add("save_roe", {"roe"}, gated(roe::save_roe));
    table.add("delete_roe", {"id"}, gated(roe::delete_roe));
    table.add("roe_worksheet", {"id"}, gated(roe::roe_worksheet));
    table.add("t4_return", {"year"}, gated(t4::t4_return));
}

} // namespace quorin::commands
