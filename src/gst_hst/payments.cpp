/*
 * Records, voids and lists what is paid to the CRA or refunded by it, and settles which fiscal
 * year an instalment goes toward. A payment is of one kind: toward a filed return, toward the
 * balance brought in from earlier books, or an instalment, which is what remains when it is
 * neither. `instalment_years` offers years by the same `refusal_of_year` that `record_payment`
 * applies through `checked_year`, so the two agree as long as the books don't change between them.
 * Each payment is a row tied to a journal entry, and both are written in one transaction.
 */
#include "gst_hst/payments.h"

#include "base/text.h"
#include "db/dates.h"
#include "gst_hst/old_books.h"
#include "gst_hst/periods.h"
#include "ledger/accounts.h"
#include "ledger/posting.h"

namespace quorin::gst_hst {
namespace {

std::string label_of(const PaymentInput& input) {
    // Tested first, because a payment of the balance brought in has no return either and would be
    // called an instalment below.
    if (input.brought_in) {
        return input.amount_cents.is_positive() ? "GST/HST payment of the balance brought in"
                                                : "GST/HST refund of the balance brought in";
    }
    if (!input.return_id) {
        return "GST/HST instalment";
    }
    return input.amount_cents.is_positive() ? "GST/HST payment" : "GST/HST refund";
}

/// The first fiscal year of the books, which an instalment paid on the day would begin if nothing came before it.
Date first_year(db::Connection& books, Date paid) {
    const auto last_day_before = old_books(books).last_day;
    // Books brought in up to 2023-12-31 begin here on 2024-01-01. A payment dated earlier than the
    // first day moves the beginning back to its own date, and with no entries at all its date is
    // all there is to go by.
    const auto first_day = last_day_before ? std::min(last_day_before->plus_days(1), paid) : paid;
    return reports::fiscal_year_start(first_day, reports::fiscal_year_start_month(books));
}

/// Why an instalment can't go toward the fiscal year: one that would count on no return.
std::optional<std::string> refusal_of_year(db::Connection& books, Date start, Date paid) {
    if (start < first_year(books, paid)) {
        return "That fiscal year is before these books begin. Choose the year the instalment goes toward.";
    }
    // The last day is found from the next year's first: 2024-04-01 gives 2025-04-01, less a day,
    // 2025-03-31.
    const reports::Period year{start, start.plus_months(12).plus_days(-1)};
    if (const auto filing = frequency_of_year(books, start); filing != FilingFrequency::annual) {
        return fmt::format("The CRA has you file {} for the fiscal year {} to {}, so no instalment goes toward it: "
                           "the tax is paid with each return.",
                           to_text(filing), year.from, year.to);
    }
    // Only annual filing gets this far, so the year's last day is enough to look for its return. A
    // voided return doesn't close the year.
    if (books.exists("SELECT 1 FROM gst_hst_returns WHERE voided_at IS NULL AND period_end = ?1", year.to)) {
        return fmt::format(
            "The return for the fiscal year {} to {} is filed, so an instalment toward it would count on "
            "no return. Open that return on GST/HST Returns and record this under \"Record the payment "
            "to the CRA\".",
            year.from, year.to);
    }
    return std::nullopt;
}

/// The year must be one of the books' fiscal years whose return will count the instalment.
Date checked_year(db::Connection& books, const std::optional<std::string>& chosen, Date paid) {
    auto start = instalment_year(books, paid);
    if (chosen) {
        start = db::require_date(*chosen, "Choose the fiscal year the instalment goes toward.");
        // Only the first day of a fiscal year passes. With years that start in April, 2024-04-01
        // is accepted and 2024-05-01 isn't, since its year began a month before.
        require(start == reports::fiscal_year_start(start, reports::fiscal_year_start_month(books)),
                "Choose the fiscal year the instalment goes toward.");
    }
    // The year worked out from the date goes through this too, so leaving the choice empty doesn't
    // get round a refusal.
    if (const auto refusal = refusal_of_year(books, start, paid)) {
        refuse("{}", *refusal);
    }
    return start;
}

} // namespace

Date instalment_year(db::Connection& books, Date paid) {
    // Counts from the month before the payment, so one made in a year's first month goes toward
    // the year just ended. With years that start in January, 2025-01-20 gives 2024 and 2025-02-03
    // gives 2025. Going to the first of the month before stepping back avoids a day that the
    // earlier month lacks, as from 31 March.
    const auto by_date =
        reports::fiscal_year_start(paid.first_of_month().plus_months(-1), reports::fiscal_year_start_month(books));
    // Keeps a payment in the books' first month from being put toward a year before them.
    return std::max(by_date, first_year(books, paid));
}

InstalmentYears instalment_years(db::Connection& books, Date paid) {
    InstalmentYears years{.suggested = instalment_year(books, paid)};
    // An instalment is paid in the year it goes toward or the months after, or early, toward the next.
    for (const int offset : {-1, 0, 1}) {
        const auto start = years.suggested.plus_months(12 * offset);
        auto refusal = refusal_of_year(books, start, paid);
        if (!refusal) {
            years.offered.push_back(start);
        } else if (offset == 0) {
            // Only the suggested year's refusal is kept to be explained; the years on either side
            // are left out silently. `suggested` stays set even when it isn't among those offered.
            years.not_offered = std::move(refusal);
        }
    }
    return years;
}

RowId record_payment(db::Connection& books, const PaymentInput& input) {
    db::Transaction transaction{books};
    const auto date = db::require_date(input.date, "Enter the date of the payment.");
    require(!input.amount_cents.is_zero(), "Enter the amount.");
    const auto bank = ledger::find_account(books, input.account_id);
    // An inactive account is refused here for its own reason. One that isn't found passes this by
    // and is refused by the next check.
    if (bank) {
        ledger::require_active(*bank);
    }
    require(bank && bank->type == ledger::AccountType::asset && !ledger::is_control_account(*bank),
            "Choose the bank account the money came from or went into.");
    require(!input.return_id ||
                books.exists("SELECT 1 FROM gst_hst_returns WHERE id = ?1 AND voided_at IS NULL", input.return_id),
            "That return isn't filed.");
    // Of a return filed there, only what an adjustment recorded here changed is paid here.
    require(!input.return_id || !books.exists(R"(
                SELECT 1 FROM gst_hst_returns
                WHERE id = ?1 AND filed_elsewhere AND adjusted_collected_cents = adjusted_itc_cents)",
                                              input.return_id),
            "That return was filed in the program the books were kept in before. Pay what its books left owing as the "
            "balance brought in.");
    if (input.brought_in) {
        require(!input.return_id, "A payment of the balance brought in belongs to no return here.");
        // Looks at what came in, not at what is left of it, so a balance can be paid in parts and
        // a later refund recorded.
        require(!old_books(books).owed_cents.is_zero(),
                "No GST/HST balance came in from the books kept before, so there is none to pay.");
    }

    const bool is_instalment = !input.return_id && !input.brought_in;
    // A year sent with another kind of payment is ignored, and its row keeps none.
    const auto year_start = is_instalment ? std::optional{checked_year(books, input.year_start, date)} : std::nullopt;

    const auto label = label_of(input);
    const auto reference = text::trim(input.reference);
    ledger::NewJournalEntry entry{date.iso(), reference.empty() ? label : fmt::format("{} ({})", label, reference)};
    // A payment of 50000 takes $500.00 off what is owed and out of the bank. A refund makes the
    // same two lines with a negative amount, so the sides are never swapped.
    entry.debit(ledger::account_id_by_number(books, ledger::account_number::gst_hst_payable), input.amount_cents,
                label);
    entry.credit(input.account_id, input.amount_cents, label);
    // The entry comes first because the payment's row holds its id. The row's own id exists only
    // after the insert, so the entry is pointed back at it afterwards.
    const auto entry_id = ledger::post_entry(books, entry, ledger::Source::gst_hst_payment);

    const auto id = books.insert(R"(
        INSERT INTO gst_hst_payments (date, account_id, amount_cents, return_id, reference, journal_entry_id,
                                      brought_in, year_start)
        VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8))",
                                 date, input.account_id, input.amount_cents, input.return_id, reference, entry_id,
                                 input.brought_in, year_start);
    ledger::set_source_id(books, entry_id, id);
    transaction.commit();
    return id;
}

void void_payment(db::Connection& books, RowId id) {
    db::Transaction transaction{books};
    const auto is_voided = books.find<bool>("SELECT voided_at IS NOT NULL FROM gst_hst_payments WHERE id = ?1", id);
    // An unknown id finds no row and is told apart from a payment already voided, which must not
    // be voided a second time.
    require(!required(is_voided, "Payment not found."), "This payment has already been voided.");
    ledger::void_document(books, "gst_hst_payments", id, ledger::Source::gst_hst_payment_void);
    transaction.commit();
}

std::vector<GstHstPayment> list_payments(db::Connection& books, const std::string& from, const std::string& to) {
    // The left join keeps payments that belong to no return, with an empty period end. Voided ones
    // are listed too, marked as such, and the id settles the order within a day.
    return books.all<GstHstPayment>(R"(
        SELECT p.id, p.date, a.name AS account_name, p.amount_cents, p.return_id, r.period_end, p.reference,
               p.voided_at IS NOT NULL AS voided, p.brought_in, p.year_start
        FROM gst_hst_payments p
        JOIN accounts a ON a.id = p.account_id
        LEFT JOIN gst_hst_returns r ON r.id = p.return_id
        WHERE p.date BETWEEN ?1 AND ?2
        ORDER BY p.date DESC, p.id DESC)",
                                    from, to);
}

} // namespace quorin::gst_hst
