// What Stripe holds for these books, found at Stripe by the books' id: the links that still take payments, and the
// payments made. A restored backup or a reset demo lists only what it knew of, and Stripe knows the rest.
#pragma once

#include "sales/invoices.h"
#include "sales/stripe/client.h"
#include "sales/stripe/sync.h"

#include <unordered_set>

namespace quorin::sales::stripe {

/// What a link and its payments say they are for, as the program told Stripe when it made the link.
struct MadeFor {
    std::string books_id;
    std::optional<RowId> invoice_id;
    std::string invoice_number;
    std::optional<RowId> customer_id;
    std::string customer_name;
};

struct HeldLink {
    std::string id;
    std::string url;
    MadeFor made_for;
    std::optional<Cents> amount_cents; ///< What it asks for, as it was told to Stripe.
};

/// A card payment that Stripe took for these books.
struct HeldPayment {
    std::string intent_id;
    FetchedSession session; ///< Its id is that of the Checkout Session it was made in, once that has been asked.
    MadeFor made_for;
};

/// Whether these books' id can be asked for. Books from elsewhere may hold any text as their id.
bool can_be_found_at_stripe(std::string_view books_id);

/// The active links made for these books, whichever books still list them.
std::vector<HeldLink> fetch_active_links(const Client& client, const std::string& books_id);
/// False when Stripe has turned the link off. One that it doesn't know under this key is left to the turning off,
/// which says so.
bool is_off_at_stripe(const Client& client, const std::string& link_id);
/// The payments that succeeded through links made for these books.
std::vector<HeldPayment> fetch_held_payments(const Client& client, const std::string& books_id);
/// One of them, by Stripe's own id, when it was made for these books.
std::optional<HeldPayment> fetch_held_payment(const Client& client, const std::string& books_id,
                                              const std::string& intent_id);
/// The Checkout Session that a payment was made in.
std::optional<std::string> fetch_session_id(const Client& client, const std::string& intent_id);

/// The invoice that these books hold under that id, when it is still the one Stripe was told of: after a restore the
/// same id can be another invoice's, of another number or customer.
std::optional<InvoiceSummary> invoice_made_for(db::Connection& books, const MadeFor& made_for);

/// A link made for the invoice that the books don't follow. While the invoice owes what it asks for and shows no link
/// of its own, it is the invoice's link again; otherwise it is followed until it is turned off and what it took is
/// recorded.
void follow_again(db::Connection& books, const InvoiceSummary& invoice, const HeldLink& link);

/// Stripe's ids of the payments recorded here, by their Checkout Sessions and by their own. A payment recorded before
/// its own id was kept is known by its session.
struct RecordedAtStripe {
    std::unordered_set<std::string> sessions;
    std::unordered_set<std::string> payments;
};
RecordedAtStripe recorded_at_stripe(db::Connection& books);

/// Keeps the payment's own id on the payment recorded by its session. False when no payment was.
bool note_recorded_by_session(db::Connection& books, const std::string& session_id, const std::string& intent_id);

/// Records a payment found at Stripe for an invoice that still owes, as a payment through its link is. One whose
/// invoice is paid, voided or not in these books is left in `unmatched`, for the user.
void take_held_payment(db::Connection& books, const StripeSyncSettings& settings, const HeldPayment& payment,
                       StripeSyncResult& result);

/// Records one that was left to the user as that customer's payment, to apply or refund like any other.
RowId record_unmatched(db::Connection& books, const StripeSyncSettings& settings, const HeldPayment& payment,
                       RowId customer_id);

} // namespace quorin::sales::stripe
