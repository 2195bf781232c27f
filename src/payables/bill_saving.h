// The only writer of bills and credit notes. A posted one can still be corrected: its entry is rewritten in place.
#pragma once

#include "payables/bill_lines.h"

namespace quorin::payables::bills {

struct BillInput {
    std::optional<RowId> id;
    RowId vendor_id;
    std::optional<std::string> bill_number;
    std::string bill_date;
    std::string due_date;
    std::string memo;
    bool is_credit;
    std::vector<BillLineInput> lines;
};
QUORIN_RECORD(BillInput, id, vendor_id, bill_number, bill_date, due_date, memo, is_credit, lines)
QUORIN_DEFAULTED(BillInput, memo, is_credit)

/// What was owed on one bill when the company started keeping its books here.
struct OpeningBalance {
    RowId vendor_id;
    std::optional<std::string> bill_number;
    std::string bill_date;
    std::string due_date;
    Cents amount_cents; ///< Negative for a credit that the vendor owes.
};
QUORIN_RECORD(OpeningBalance, vendor_id, bill_number, bill_date, due_date, amount_cents)

/// The date of the bill or credit note, not voided, that already has this number from the vendor.
std::optional<Date> find_duplicate_bill(db::Connection& books, RowId vendor_id,
                                        const std::optional<std::string>& bill_number, bool is_credit,
                                        std::optional<RowId> other_than = std::nullopt);

RowId save(db::Connection& books, const BillInput& bill, bool post);

/// Posts each row as a bill or credit note against the account: all of them, or none. Returns their ids.
std::vector<RowId> create_opening(db::Connection& books, RowId account_id, const std::vector<OpeningBalance>& rows);

} // namespace quorin::payables::bills
