/*
 * Prices an invoice, stores it and, when asked, numbers it and posts it to the ledger, all in one
 * transaction. The priced copy carries the amounts on to both the stored rows and the journal
 * entry, so the two agree. Drafts pass only the checks made while pricing; journal_lines adds the
 * stricter ones, such as an account on each line, when the invoice is posted.
 */
#include "sales/invoice_entry.h"

#include "base/text.h"
#include "db/dates.h"
#include "gst_hst/tax_codes.h"
#include "ledger/accounts.h"
#include "ledger/posting.h"
#include "modules/modules.h"
#include "sales/customers.h"
#include "sales/numbering.h"

#include <map>

namespace quorin::sales::invoices {
namespace {

namespace tax_codes = gst_hst::tax_codes;

// The line as entered, with its worked-out amounts. The tax stays zero and the tax account empty
// when there is no tax code.
struct PricedLine : InvoiceLineInput {
    Cents amount_cents;
    Cents tax_cents;
    std::optional<RowId> tax_account_id;
};

struct PricedInvoice {
    std::string customer_name;
    Date date;
    Date due_date;
    bool is_credit;
    std::vector<PricedLine> lines;
    Cents tax_cents;
    Cents total_cents;
};

PricedLine price_line(db::Connection& books, const InvoiceLineInput& input, Date date, bool has_sales_tax) {
    if (input.account_id) {
        check_income_account(books, *input.account_id);
    }
    // A discount keeps a positive quantity and has a negative price. Quantities are in hundredths,
    // so 250 at 1000 cents comes to 2500 cents, and 100 at -500 cents to -500.
    require(input.quantity > 0, "the quantity must be more than zero.");
    PricedLine line{input, money::line_amount(input.quantity, input.unit_price_cents)};
    line.description = text::trim(input.description);
    if (input.tax_code_id) {
        require(has_sales_tax, "GST/HST is turned off for this company, so invoices can't charge tax.");
        const auto tax = tax_codes::account_and_rate(books, *input.tax_code_id, date, tax_codes::Side::collected);
        // Tax is worked out for each line, and the invoice's tax is the sum of these, not a tax on
        // the subtotal.
        line.tax_cents = tax_codes::tax_on(line.amount_cents, tax.rate_bp);
        line.tax_account_id = tax.account_id;
    }
    return line;
}

PricedInvoice price(db::Connection& books, const InvoiceInput& input) {
    PricedInvoice invoice{
        .customer_name = customers::get(books, input.customer_id).name,
        .date = db::require_date(input.invoice_date, "Enter the invoice date."),
        .due_date = db::require_date(input.due_date, "Enter the due date."),
        .is_credit = input.is_credit,
    };
    // A credit note is due on its own date, whatever was entered. The due date entered must still
    // be a valid one, as it has been read by now.
    if (invoice.is_credit) {
        invoice.due_date = invoice.date;
    }
    require(invoice.due_date >= invoice.date, "The due date can't be before the invoice date.");

    const bool has_sales_tax = modules::has_sales_tax(books);
    // This goes over all the lines before any is priced, so an unknown rate is reported ahead of a
    // fault in a single line.
    for (const auto& line : input.lines) {
        if (has_sales_tax && line.tax_code_id) {
            tax_codes::require_rate_known(books, *line.tax_code_id, invoice.date);
        }
    }
    for (std::size_t number = 0; const auto& line : input.lines) {
        invoice.lines.push_back(
            on_line(++number, [&] { return price_line(books, line, invoice.date, has_sales_tax); }));
    }
    for (const auto& line : invoice.lines) {
        // The total includes tax: a line of 100.00 with 5.00 of tax adds 105.00.
        invoice.tax_cents += line.tax_cents;
        invoice.total_cents += line.amount_cents + line.tax_cents;
    }
    return invoice;
}

// Without an id this inserts a new row. With one it updates the row in place and leaves the status
// alone; save has already made sure that the row is a draft.
RowId store(db::Connection& books, const InvoiceInput& input, const PricedInvoice& invoice) {
    const auto id = books.one<RowId>(R"(
        INSERT INTO invoices (id, customer_id, invoice_date, due_date, memo, tax_cents, total_cents, is_credit)
        VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)
        ON CONFLICT (id) DO UPDATE SET customer_id = ?2, invoice_date = ?3, due_date = ?4, memo = ?5, tax_cents = ?6,
                                       total_cents = ?7, is_credit = ?8
        RETURNING id)",
                                     input.id, input.customer_id, invoice.date, invoice.due_date,
                                     text::trim(input.memo), invoice.tax_cents, invoice.total_cents, invoice.is_credit);
    // The lines are replaced as a whole, so their ids don't last from one save to the next. They
    // go in as entered, and get() sorts by id to show them in that order.
    books.execute("DELETE FROM invoice_lines WHERE invoice_id = ?1", id);
    for (const auto& line : invoice.lines) {
        books.execute(R"(
            INSERT INTO invoice_lines (invoice_id, account_id, description, quantity, unit_price_cents, amount_cents,
                                       tax_code_id, tax_cents)
            VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8))",
                      id, line.account_id, line.description, line.quantity, line.unit_price_cents, line.amount_cents,
                      line.tax_code_id, line.tax_cents);
    }
    return id;
}

ledger::NewJournalEntry journal_lines(db::Connection& books, const PricedInvoice& invoice, std::string_view number) {
    require(!invoice.lines.empty(), "Add at least one line.");
    // This holds for credit notes too: their amounts are stored as positive, and the sign is
    // turned only for the journal entry. A credit note of 105.00 debits receivables with -105.00.
    require(invoice.total_cents.is_positive(), "The total must be more than zero.");
    const auto with_sign = [&](Cents amount) { return invoice.is_credit ? -amount : amount; };

    ledger::NewJournalEntry entry{
        .date = invoice.date.iso(),
        .memo =
            fmt::format("{} {} to {}", invoice.is_credit ? "Credit note" : "Invoice", number, invoice.customer_name),
    };
    entry.debit(ledger::account_id_by_number(books, ledger::account_number::receivables),
                with_sign(invoice.total_cents), invoice.customer_name);

    // Lines whose tax goes to the same account share one credit. Together with the line amounts,
    // these credits add up to the total debited above, because price() built the total from the
    // same figures.
    std::map<RowId, Cents> tax_by_account;
    for (std::size_t position = 0; const auto& line : invoice.lines) {
        entry.credit(required(line.account_id, "Line {}: choose an account.", ++position), with_sign(line.amount_cents),
                     line.description.empty() ? invoice.customer_name : line.description);
        if (line.tax_account_id) {
            tax_by_account[*line.tax_account_id] += line.tax_cents;
        }
    }
    for (const auto& [account_id, tax] : tax_by_account) {
        entry.credit(account_id, with_sign(tax), invoice.is_credit ? "GST/HST credited" : "GST/HST charged");
    }
    return entry;
}

} // namespace

RowId save(db::Connection& books, const InvoiceInput& invoice, bool post) {
    db::Transaction transaction{books};
    if (invoice.id) {
        // Checked before anything is written, because store() would overwrite a posted invoice and
        // leave its journal entry with the old amounts.
        const bool is_draft = required(
            books.find<bool>("SELECT status = 'draft' FROM invoices WHERE id = ?1", *invoice.id), "Invoice not found.");
        require(is_draft, "This invoice has been posted and can't be changed. Void it and enter it again.");
    }
    const auto priced = price(books, invoice);
    const auto id = store(books, invoice, priced);
    if (post) {
        // A number is taken only on posting, so drafts use none up.
        const auto number = priced.is_credit ? next_credit_number(books) : next_invoice_number(books);
        const auto entry = journal_lines(books, priced, number);
        // The entry is posted first, as the argument, and its result is recorded on the invoice.
        // The id from store() ties the entry to its invoice, which is why even an invoice posted
        // at once is stored beforehand.
        mark_posted(books, id, number, ledger::post_entry(books, entry, ledger::Source::invoice, id));
    }
    transaction.commit();
    return id;
}

} // namespace quorin::sales::invoices
