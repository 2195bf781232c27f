// What happened on one customer's account over a period. It follows their documents, not how those were matched.
#pragma once

#include "sales/customers.h"
#include "subledger/aging.h"

namespace quorin::sales {

struct StatementLine {
    Date date;
    subledger::Kind kind;
    RowId id;
    std::optional<std::string> number;
    std::optional<Date> due_date; ///< Of an invoice only.
    Cents charge_cents;
    Cents credit_cents;
    Cents balance_cents;
};
QUORIN_RECORD(StatementLine, date, kind, id, number, due_date, charge_cents, credit_cents, balance_cents)

struct StatementOpenItem {
    subledger::Kind kind;
    RowId id;
    std::optional<std::string> number;
    Date date;
    Date due_date;
    Cents open_cents;
};
QUORIN_RECORD(StatementOpenItem, kind, id, number, date, due_date, open_cents)

struct CustomerStatement {
    Customer customer;
    Date from;
    Date to;
    Cents opening_balance_cents;
    std::vector<StatementLine> lines;
    Cents closing_balance_cents;
    subledger::BucketLabels bucket_labels;
    subledger::Buckets buckets;
    std::vector<StatementOpenItem> open;
};
QUORIN_RECORD(CustomerStatement, customer, from, to, opening_balance_cents, lines, closing_balance_cents, bucket_labels,
              buckets, open)

namespace customers {

CustomerStatement statement(db::Connection& books, RowId customer_id, const std::string& from, const std::string& to);

} // namespace customers
} // namespace quorin::sales
