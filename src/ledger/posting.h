// The only writer of journal entries. Every function here works inside the caller's transaction.
#pragma once

#include "db/connection.h"

namespace quorin::ledger {

/// What made an entry. Only a `manual` one can be changed or voided from the journal.
enum class Source {
    manual,
    manual_void,
    invoice,
    invoice_void,
    customer_payment,
    customer_refund,
    customer_payment_void,
    bill,
    vendor_credit,
    bill_void,
    bill_payment,
    vendor_refund,
    bill_payment_void,
    vendor_refund_void,
    owner_reimbursement,
    gst_hst_return,
    gst_hst_return_void,
    gst_hst_payment,
    gst_hst_payment_void,
    reconciliation,
    inventory_count,
    inventory_count_void,
    payroll,
    payroll_void,
    payroll_remittance,
    held_pay,
    held_pay_void,
    wave, ///< A transaction of Wave's, brought in as it stood there.
    wave_opening,
    quickbooks
};
QUORIN_ENUM(Source, manual, manual_void, invoice, invoice_void, customer_payment, customer_refund,
            customer_payment_void, bill, vendor_credit, bill_void, bill_payment, vendor_refund, bill_payment_void,
            vendor_refund_void, owner_reimbursement, gst_hst_return, gst_hst_return_void, gst_hst_payment,
            gst_hst_payment_void, reconciliation, inventory_count, inventory_count_void, payroll, payroll_void,
            payroll_remittance, held_pay, held_pay_void, wave, wave_opening, quickbooks)

/// How a document that posts is shown. A voided one is stored as posted, with `voided_at` set.
enum class DocumentStatus { draft, posted, voided };
QUORIN_ENUM(DocumentStatus, draft, posted, voided)

struct NewJournalLine {
    RowId account_id;
    std::string description;
    Cents debit_cents;
    Cents credit_cents;
};
QUORIN_RECORD(NewJournalLine, account_id, description, debit_cents, credit_cents)
QUORIN_DEFAULTED(NewJournalLine, description, debit_cents, credit_cents)

struct NewJournalEntry {
    std::string date;
    std::string memo;
    std::vector<NewJournalLine> lines;

    /// Adds a line. A negative amount goes on the other side, and zero adds nothing.
    void debit(RowId account_id, Cents amount, std::string description = {});
    void credit(RowId account_id, Cents amount, std::string description = {});
};
QUORIN_RECORD(NewJournalEntry, date, memo, lines)
QUORIN_DEFAULTED(NewJournalEntry, memo)

/// Every check of an entry but the lock date. Returns its date. The source says whose lines they are.
Date validate_entry(db::Connection& books, const NewJournalEntry& entry, Source source = Source::manual);

RowId post_entry(db::Connection& books, const NewJournalEntry& entry, Source source,
                 std::optional<RowId> source_id = std::nullopt);

/// For a document whose row stores its entry's id, and so has no id of its own until the entry is posted.
void set_source_id(db::Connection& books, RowId entry_id, RowId source_id);

/// Posts the mirror image, on the same date. Whether the entry was reversed before is the caller's to know.
RowId reverse_entry(db::Connection& books, RowId entry_id, Source source, std::optional<RowId> source_id);

/// Reverses the document's entry, if it posted one, and marks its row as voided. `table` is one of those with the
/// columns journal_entry_id, voided_at and reversal_entry_id.
void void_document(db::Connection& books, const char* table, RowId id, Source source);

/// Replaces the date, memo and lines. The caller has checked the old date, and that no line is reconciled.
void rewrite_entry(db::Connection& books, RowId entry_id, const NewJournalEntry& entry);

} // namespace quorin::ledger
