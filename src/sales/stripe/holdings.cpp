/*
 * Finds the links and payments that Stripe holds for these books and brings them into the books.
 * The fetch functions only talk to Stripe, keeping what carries the books' id in its metadata; the
 * others only work on the database, so the two halves can run apart. `invoice_made_for` ties
 * Stripe's metadata to an invoice, and `take_held_payment` uses it either to record a payment or
 * to leave it in `unmatched`. `record_unmatched` later records one of those for a chosen customer.
 */
#include "sales/stripe/holdings.h"

#include "base/text.h"
#include "sales/customers.h"
#include "sales/invoices.h"
#include "sales/payment_entry.h"

#include <charconv>

namespace quorin::sales::stripe {
namespace {

/// Stripe's metadata values, read as text whatever they hold.
std::string metadata_text(const json::Value& object, std::string_view key) {
    const auto* text = object["metadata"][key].string();
    return text != nullptr ? *text : "";
}

// The whole text has to be a number that fits 64 bits. "42" gives 42, while "", "42x", "+42" and a
// number too large give nothing, so a damaged value is never read as part of itself.
std::optional<std::int64_t> metadata_number(const json::Value& object, std::string_view key) {
    const auto text = metadata_text(object, key);
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return !text.empty() && error == std::errc{} && end == text.data() + text.size() ? std::optional{number}
                                                                                     : std::nullopt;
}

// Nothing is refused here. Missing values become empty text or no number, and the callers decide
// by comparing them with what the books hold.
MadeFor made_for_of(const json::Value& object) {
    return {.books_id = metadata_text(object, "books_id"),
            .invoice_id = metadata_number(object, "invoice_id"),
            .invoice_number = metadata_text(object, "invoice_number"),
            .customer_id = metadata_number(object, "customer_id"),
            .customer_name = metadata_text(object, "customer_name")};
}

/// Each page of a list, until Stripe says there is no more. A page that can't be read refuses.
template <class Take>
void read_pages(const Client& client, const std::string& first, Take&& take) {
    // `take` does two jobs: called with an item it keeps or skips it, and its `next` makes the
    // address of the following page. That lets one loop serve lists that continue after the last
    // id as well as searches that continue by a page token.
    auto address = first;
    for (;;) {
        const auto page = client.get(address);
        const auto* data = page["data"].array();
        require(data != nullptr, "Stripe's answer couldn't be read: it holds no list. Try again in a few minutes.");
        for (const auto& item : *data) {
            take(item);
        }
        const auto* more = page["has_more"].boolean();
        // An empty page ends the loop even where more is promised, because `data->back()` below
        // needs an item.
        if (more == nullptr || !*more || data->empty()) {
            return;
        }
        address = take.next(page, data->back());
    }
}

} // namespace

// The id is placed between single quotes in a search query. Letters, digits and underscores can't
// close those quotes and alter the query.
bool can_be_found_at_stripe(std::string_view books_id) {
    return is_token(books_id);
}

// The request asks for every active link under the key, so sorting out these books' own happens
// here, item by item. Links that don't qualify are skipped without an error.
std::vector<HeldLink> fetch_active_links(const Client& client, const std::string& books_id) {
    std::vector<HeldLink> links;
    struct {
        std::vector<HeldLink>& links;
        const std::string& books_id;
        void operator()(const json::Value& link) const {
            const auto* id = link["id"].string();
            const auto* url = link["url"].string();
            auto made_for = made_for_of(link);
            // Another company's, or the other mode's: not these books' to follow.
            if (id == nullptr || !is_token(*id) || url == nullptr || !is_payment_address(*url) ||
                made_for.books_id != books_id || link["active"] != json::Value{true}) {
                return;
            }
            // A link without a readable amount is still kept. `follow_again` then falls back on
            // the invoice's total.
            const auto amount = metadata_number(link, "amount_cents");
            links.push_back({*id, *url, std::move(made_for), amount ? std::optional{Cents{*amount}} : std::nullopt});
        }
        // The last item of the page marks the place, whether or not it was kept above. Using the
        // last kept link instead would fetch the skipped ones after it again. Its id goes into an
        // address, so one that isn't a token refuses the whole list.
        std::string next(const json::Value&, const json::Value& last) const {
            const auto* id = last["id"].string();
            require(id != nullptr && is_token(*id), "Stripe's list of payment links couldn't be read.");
            return "/payment_links?active=true&limit=100&starting_after=" + *id;
        }
    } take{links, books_id};
    read_pages(client, "/payment_links?active=true&limit=100", take);
    return links;
}

// True only when Stripe returns the link with `active` set to false. A link that Stripe doesn't
// know gives false, the same as one that is still on.
bool is_off_at_stripe(const Client& client, const std::string& link_id) {
    const auto link = client.find("/payment_links/" + checked_link_id(link_id));
    return link && (*link)["active"] == json::Value{false};
}

namespace {

// A payment of other books, or one that hasn't succeeded, gives nothing. Once it is known to
// belong here, a missing time or amount throws, since skipping it would hide money that was
// received.
std::optional<HeldPayment> held_payment(const json::Value& intent, const std::string& books_id) {
    const auto* id = intent["id"].string();
    auto made_for = made_for_of(intent);
    if (id == nullptr || !is_token(*id) || made_for.books_id != books_id || intent["status"] != "succeeded") {
        return std::nullopt;
    }
    const auto* created = intent["created"].integer();
    const auto* amount = intent["amount_received"].integer();
    const auto* currency = intent["currency"].string();
    require(created != nullptr && amount != nullptr, "Stripe sent a payment this program couldn't read.");
    // The fee can be read only if the request asked Stripe to expand the balance transaction, as
    // both callers do. It is set only when amount and currency are both there, and
    // `record_unmatched` refuses a payment without it. The session's id stays empty here, since a
    // payment intent is all that was read.
    const auto& transaction = intent["latest_charge"]["balance_transaction"];
    const auto* fee = transaction["fee"].integer();
    const auto* fee_currency = transaction["currency"].string();
    return HeldPayment{.intent_id = *id,
                       .session = {.id = "",
                                   .payment_intent = *id,
                                   .created = *created,
                                   .amount_cents = Cents{*amount},
                                   .currency = currency != nullptr ? *currency : "cad",
                                   .fee = fee != nullptr && fee_currency != nullptr
                                              ? std::optional{StripeFee{Cents{*fee}, *fee_currency}}
                                              : std::nullopt},
                       .made_for = std::move(made_for)};
}

// In a list or search the objects sit under `data`, so the path to expand starts there.
// `fetch_held_payment` asks for a single object and leaves that part out.
constexpr auto with_fee = "expand[]=data.latest_charge.balance_transaction";

} // namespace

std::vector<HeldPayment> fetch_held_payments(const Client& client, const std::string& books_id) {
    require(can_be_found_at_stripe(books_id), "These books' id can't be looked up at Stripe.");
    // For an id of abc the query reads `metadata['books_id']:'abc' AND status:'succeeded'`. Its
    // quotes, brackets and spaces have to be encoded before it can stand in an address.
    const auto query =
        platform::percent_encode(fmt::format("metadata['books_id']:'{}' AND status:'succeeded'", books_id));
    const auto first = fmt::format("/payment_intents/search?query={}&limit=100&{}", query, with_fee);
    std::vector<HeldPayment> payments;
    struct {
        std::vector<HeldPayment>& payments;
        const std::string& books_id;
        const std::string& first;
        // Each result is checked again for the books' id and status, so what the search returns
        // isn't relied on alone.
        void operator()(const json::Value& intent) const {
            if (auto payment = held_payment(intent, books_id)) {
                payments.push_back(std::move(*payment));
            }
        }
        // A search goes on by the token in the page, not by the last item's id. The token is added
        // to the first address, which keeps the query and the fee's expansion the same on every
        // page.
        std::string next(const json::Value& page, const json::Value&) const {
            const auto* page_token = page["next_page"].string();
            require(page_token != nullptr && is_token(*page_token), "Stripe's list of payments couldn't be read.");
            return first + "&page=" + *page_token;
        }
    } take{payments, books_id, first};
    read_pages(client, first, take);
    return payments;
}

std::optional<HeldPayment> fetch_held_payment(const Client& client, const std::string& books_id,
                                              const std::string& intent_id) {
    // The id becomes part of the path, so its form is checked before anything is sent. An unknown
    // id throws through `get`, while a payment of other books or one not yet succeeded gives
    // nothing.
    require(is_token(intent_id), "That isn't a payment of Stripe's.");
    return held_payment(
        client.get(fmt::format("/payment_intents/{}?expand[]=latest_charge.balance_transaction", intent_id)), books_id);
}

std::optional<std::string> fetch_session_id(const Client& client, const std::string& intent_id) {
    const auto page = client.get(fmt::format("/checkout/sessions?payment_intent={}&limit=1", intent_id));
    const auto* sessions = page["data"].array();
    require(sessions != nullptr, "Stripe's answer about the payments couldn't be read: it holds no list of them.");
    // A session counts only if it names this same payment. An empty list, or a session of another
    // payment, gives nothing and isn't an error.
    for (const auto& session : *sessions) {
        if (const auto* id = session["id"].string();
            id != nullptr && is_token(*id) && session["payment_intent"] == intent_id) {
            return *id;
        }
    }
    return std::nullopt;
}

// The id alone isn't enough: if Stripe was told of invoice 7 with number 1007, and id 7 now has
// number 1010, the result is nothing. A customer id missing from the metadata never matches. An
// invoice without a number compares as empty text. Credit notes are ruled out by the first query.
std::optional<InvoiceSummary> invoice_made_for(db::Connection& books, const MadeFor& made_for) {
    if (!made_for.invoice_id ||
        !books.exists("SELECT 1 FROM invoices WHERE id = ?1 AND NOT is_credit", *made_for.invoice_id)) {
        return std::nullopt;
    }
    auto invoice = invoices::get(books, *made_for.invoice_id).invoice;
    if (invoice.invoice_number.value_or("") != made_for.invoice_number || invoice.customer_id != made_for.customer_id) {
        return std::nullopt;
    }
    return invoice;
}

void follow_again(db::Connection& books, const InvoiceSummary& invoice, const HeldLink& link) {
    // What it asked for, where Stripe wasn't told, is taken to be the whole invoice.
    const PaymentLink made{link.id, link.url, link.amount_cents.value_or(invoice.total_cents)};
    // The link becomes the invoice's own only if all three conditions hold. One that asks for 5000
    // when 3000 is still owed would take too much, and a link already shown mustn't be replaced,
    // so both go to `follow_link` instead.
    if (invoice.status == ledger::DocumentStatus::posted && made.amount_cents <= invoice.balance_cents &&
        !invoice.stripe_link_url) {
        store_payment_link(books, invoice.id, made);
        return;
    }
    follow_link(books, invoice.id, made);
}

// A row can hold either id or both, and each goes into its own set. A caller has to look in both,
// since a payment with only a session id isn't found by its payment id.
RecordedAtStripe recorded_at_stripe(db::Connection& books) {
    RecordedAtStripe recorded;
    for (auto [session, intent] : books.rows<std::pair<std::optional<std::string>, std::optional<std::string>>>(
             "SELECT stripe_session_id, stripe_payment_intent_id FROM customer_payments "
             "WHERE stripe_session_id IS NOT NULL OR stripe_payment_intent_id IS NOT NULL")) {
        if (session) {
            recorded.sessions.insert(std::move(*session));
        }
        if (intent) {
            recorded.payments.insert(std::move(*intent));
        }
    }
    return recorded;
}

// The result comes from the number of rows changed, so false means that no payment has this
// session id. Running it again with the same ids writes the same value.
bool note_recorded_by_session(db::Connection& books, const std::string& session_id, const std::string& intent_id) {
    return books.execute("UPDATE customer_payments SET stripe_payment_intent_id = ?1 WHERE stripe_session_id = ?2",
                         intent_id, session_id) > 0;
}

void take_held_payment(db::Connection& books, const StripeSyncSettings& settings, const HeldPayment& payment,
                       StripeSyncResult& result) {
    const auto invoice = invoice_made_for(books, payment.made_for);
    // Only a posted invoice with something left to pay takes the payment by itself. The amount
    // passed on is what Stripe received, not what the invoice owes.
    if (invoice && invoice->status == ledger::DocumentStatus::posted && invoice->balance_cents.is_positive()) {
        const OpenLink link{.invoice_id = invoice->id,
                            .invoice_number = invoice->invoice_number.value_or(""),
                            .customer_name = invoice->customer_name,
                            .amount_cents = payment.session.amount_cents};
        record_sessions(books, settings, link, {payment.session}, result);
        return;
    }
    // Its customer is the invoice's while the books have it, or else the one of the name that Stripe was told.
    auto customer_id = invoice ? std::optional{invoice->customer_id} : std::nullopt;
    if (!customer_id) {
        // Two rows are enough to tell a unique name from a shared one. If two customers have the
        // same name, neither is picked and the entry goes out without a customer, so the money
        // isn't put on the wrong account by a guess.
        const auto named =
            books.all<RowId>("SELECT id FROM customers WHERE name = ?1 LIMIT 2", payment.made_for.customer_name);
        if (named.size() == 1) {
            customer_id = named.front();
        }
    }
    result.unmatched.push_back({.payment_id = payment.intent_id,
                                .date = local_date(books, payment.session.created),
                                .amount_cents = payment.session.amount_cents,
                                .invoice_number = payment.made_for.invoice_number,
                                .customer_name = payment.made_for.customer_name,
                                .customer_id = customer_id});
}

// All refusals come before the transaction opens, so a payment that can't be taken writes nothing.
// The deposit and fee accounts come from the settings, and the date is the local day of Stripe's
// timestamp.
RowId record_unmatched(db::Connection& books, const StripeSyncSettings& settings, const HeldPayment& payment,
                       RowId customer_id) {
    const auto& session = payment.session;
    // The ids are read afresh from the books, because the payment may have been recorded since it
    // was listed as unmatched. Either id is enough to refuse it.
    const auto recorded = recorded_at_stripe(books);
    require(!recorded.payments.contains(payment.intent_id) && !recorded.sessions.contains(session.id),
            "This Stripe payment has already been recorded.");
    require(text::to_ascii_lower(session.currency) == "cad",
            "This Stripe payment is in {}, so it needs to be entered by hand.", text::to_upper(session.currency));
    const auto fee = required(session.fee, "Stripe hasn't worked out its fee on this payment yet. Try again later.");
    // The fee may be zero but must stay below the payment: on 10000, a fee of 320 passes, while -1
    // and 10000 are refused. Something is therefore always left to deposit.
    require(text::to_ascii_lower(fee.currency) == "cad" && !fee.amount_cents.is_negative() &&
                fee.amount_cents < session.amount_cents,
            "Stripe kept a fee on this payment that can't be recorded as it stands. Enter it by hand.");
    customers::get(books, customer_id);
    // The payment and Stripe's id for it are saved together. A payment kept without that id, and
    // without a session, wouldn't be found by `recorded_at_stripe` and could be recorded a second
    // time.
    db::Transaction transaction{books};
    const PaymentInput input{
        .customer_id = customer_id,
        .date = local_date(books, session.created).iso(),
        .account_id = settings.deposit_account_id,
        .amount_cents = session.amount_cents,
        .reference = "Stripe",
        .memo = fmt::format("Stripe payment for invoice {}", payment.made_for.invoice_number),
    };
    // An empty session id means that none was fetched, so it is passed on as no value and not as
    // an empty id.
    const auto id = payments::record(books, input, ProcessingFee{fee.amount_cents, settings.fee_account_id},
                                     session.id.empty() ? std::nullopt : std::optional{session.id});
    books.execute("UPDATE customer_payments SET stripe_payment_intent_id = ?1 WHERE id = ?2", payment.intent_id, id);
    transaction.commit();
    return id;
}

} // namespace quorin::sales::stripe
