// Bringing the card payments made through payment links into the books, each of them once.
#pragma once

#include "db/connection.h"
#include "sales/invoices.h"
#include "sales/stripe/client.h"
#include "sales/stripe/links.h"

namespace quorin::sales {

/// A payment that Stripe holds for these books and that they don't hold, whose invoice is paid, voided or missing
/// here: books restored from a backup, or a reset demo, may not know of its link. It waits for the user to record it as
/// a customer's payment.
struct UnmatchedPayment {
    std::string payment_id; ///< Stripe's own.
    Date date;
    Cents amount_cents;
    std::string invoice_number;
    std::string customer_name;        ///< As Stripe was told it.
    std::optional<RowId> customer_id; ///< The one customer of that name here, if there is one.
};
QUORIN_RECORD(UnmatchedPayment, payment_id, date, amount_cents, invoice_number, customer_name, customer_id)

struct StripeSyncResult {
    std::int64_t recorded;
    Cents total_cents;
    std::vector<std::string> skipped;        ///< A sentence for each payment that was left for the user.
    std::vector<UnmatchedPayment> unmatched; ///< Each time the check is made, until it is recorded.
};
QUORIN_RECORD(StripeSyncResult, recorded, total_cents, skipped, unmatched)

/// An invoice whose payment link was just turned off or replaced, with what was found at Stripe on the way.
struct InvoiceChange {
    InvoiceDetail detail;
    std::vector<std::string> stripe_notes; ///< A sentence for each payment that the user should know of.
};
QUORIN_RECORD(InvoiceChange, detail, stripe_notes)

/// A payment received, with what was found at Stripe on turning off the links that asked for more than was left.
struct RecordedPayment {
    RowId id;
    std::vector<std::string> stripe_notes;
};
QUORIN_RECORD(RecordedPayment, id, stripe_notes)

/// A credit applied to invoices, with what was found at Stripe on turning off the links that asked for more.
struct AppliedCredit {
    std::vector<std::string> stripe_notes;
};
QUORIN_RECORD(AppliedCredit, stripe_notes)

namespace stripe {

struct StripeSyncSettings {
    RowId deposit_account_id;
    RowId fee_account_id;
};

/// What Stripe kept of a payment, in the currency that Stripe keeps the account's balance in.
struct StripeFee {
    Cents amount_cents;
    std::string currency;
};

/// A Checkout Session that has been paid.
struct FetchedSession {
    std::string id;
    std::optional<std::string> payment_intent; ///< Stripe's id of the payment made in it.
    std::int64_t created;                      ///< In Unix seconds.
    Cents amount_cents;
    std::string currency;
    std::optional<StripeFee> fee; ///< Nothing until Stripe has worked it out.
};

StripeSyncSettings stripe_sync_settings(db::Connection& books);

/// The day of the books' own time zone that a time of Stripe's falls on.
Date local_date(db::Connection& books, std::int64_t unix_seconds);

/// Those made through this link, whatever else the answer lists. Refuses, saying why, when it can't be read.
std::vector<FetchedSession> fetch_paid_sessions(const Client& client, const std::string& link_id);

/// Whether the invoice still follows the link. What a link that is being turned off took is recorded even if the
/// invoice has meanwhile been voided or paid.
enum class LinkUse { current, retiring };

/// What became of a link's sessions, from the best to the worst.
enum class Outcome {
    recorded,         ///< Every session is in the books.
    left_to_the_user, ///< Some are named, to be entered by hand.
    tried_again,      ///< Some wait for Stripe's fee or couldn't be recorded, and are tried again at the next check.
};

/// Records those of one link's sessions that are new and can be recorded, and names each of the others, with why and
/// what to do, in the result. A session that fails stays out, and is tried again at the next check.
Outcome record_sessions(db::Connection& books, const StripeSyncSettings& settings, const OpenLink& link,
                        const std::vector<FetchedSession>& sessions, StripeSyncResult& result,
                        LinkUse use = LinkUse::current);

} // namespace stripe
} // namespace quorin::sales
