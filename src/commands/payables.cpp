/*
 * Binds the commands for vendors, bills, bill payments, allocations, aging and the owner's
 * account. Each goes straight to a `payables` function through one helper, so all of them run on
 * the open books under the purchases module, and no step is added between a function's result and
 * the reply.
 */
#include "commands/areas.h"
#include "payables/aging.h"
#include "payables/allocations.h"
#include "payables/attachments.h"
#include "payables/bill_saving.h"
#include "payables/bills.h"
#include "payables/owner.h"
#include "payables/payments.h"
#include "payables/vendors.h"

namespace quorin::commands {

void add_payables_commands(Table& table) {
    using namespace payables;
    // The generic parameter lets one helper take functions of any signature. With the using
    // directive above, `bills::list` below means `payables::bills::list`.
    const auto gated = [](auto function) { return on_books(Module::purchases, function); };

    table.add("list_vendors", {"today"}, gated(vendors::list));
    table.add("get_vendor", {"id"}, gated(vendors::get));
    table.add("save_vendor", {"vendor"}, gated(vendors::save));

    table.add("list_bills", {"vendorId", "show"}, gated(bills::list));
    table.add("get_bill", {"id"}, gated(bills::get));
    table.add("get_bill_attachment", {"billId"}, gated(bills::attachment));
    table.add("save_bill", {"bill", "post"}, gated(bills::save));
    // `void` and `delete` are keywords in C++, so this function and the next can't go by the bare
    // verb as `get` and `save` do.
    table.add("void_bill", {"id"}, gated(bills::void_bill));
    table.add("delete_bill", {"id"}, gated(bills::delete_draft));
    table.add("create_opening_payables", {"accountId", "entries"}, gated(bills::create_opening));

    table.add("list_bill_payments", {"vendorId"}, gated(payments::list));
    table.add("get_bill_payment", {"id"}, gated(payments::get));
    table.add("create_bill_payment", {"payment"}, gated(payments::create));
    table.add("void_bill_payment", {"id"}, gated(payments::void_payment));
    table.add("next_cheque_number", {"accountId"}, gated(payments::next_cheque_number));

    table.add("vendor_open_items", {"vendorId"}, gated(allocations::open_items));
    table.add("apply_vendor_credit", {"input"}, gated(allocations::apply_credit));
    table.add("remove_ap_allocation", {"id"}, gated(allocations::remove));
    table.add("payables_aging", {"asOf"}, gated(aging::report));

    table.add("owner_account", {}, gated(owner::owner_account));
    table.add("reimburse_owner", {"input"}, gated(owner::reimburse_owner));
}

} // namespace quorin::commands
