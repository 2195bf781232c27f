#include "sales/stripe/sync.h"

#include "base/text.h"
#include "sales/invoices.h"
#include "sales/payment_entry.h"
#include "sales/settings.h"

#include <algorithm>

namespace quorin::sales::stripe {
namespace {

void require_readable(bool is_readable) {
    require(is_readable, "Stripe sent a payment this program couldn't read.");
}

std::optional<Cents> fee_from_intent(const json::Value& intent) {
    const auto& transaction = intent["latest_charge"]["balance_transaction"];
    const auto* fee = transaction["fee"].integer();
    return fee != nullptr && transaction["currency"] == "cad" ? std::optional{Cents{*fee}} : std::nullopt;
}

std::optional<Cents> fetch_fee(const Client& client, const json::Value& session) {
    const auto* intent_id = session["payment_intent"].string();
    if (intent_id == nullptr) {
        return std::nullopt;
    }
    require_readable(is_token(*intent_id));
    return fee_from_intent(
        client.get(fmt::format("/payment_intents/{}?expand[]=latest_charge.balance_transaction", *intent_id)));
}

FetchedSession read_session(const json::Value& session, std::optional<Cents> fee) {
    const auto* id = session["id"].string();
    const auto* created = session["created"].integer();
    const auto* amount = session["amount_total"].integer();
    const auto* currency = session["currency"].string();
    require_readable(id != nullptr && created != nullptr && amount != nullptr);
    return {*id, *created, Cents{*amount}, currency != nullptr ? *currency : "cad", fee};
}

Date local_date(db::Connection& books, std::int64_t unix_seconds) {
    const auto date =
        Date::parse(books.one<std::string>("SELECT COALESCE(date(?1, 'unixepoch', 'localtime'), '')", unix_seconds));
    require_readable(date.has_value());
    return *date;
}

} // namespace

StripeSyncSettings stripe_sync_settings(db::Connection& books) {
    const auto stored = settings::get(books);
    require(stored.stripe_account_id && stored.stripe_fee_account_id,
            "Choose the accounts for Stripe payments and fees under Settings > Invoicing.");
    return {*stored.stripe_account_id, *stored.stripe_fee_account_id};
}

std::vector<FetchedSession> fetch_paid_sessions(const Client& client, const std::string& link_id) {
    // A link takes one payment, so there is never a second page.
    const auto page = client.get(
        fmt::format("/checkout/sessions?payment_link={}&status=complete&limit=100", checked_link_id(link_id)));
    std::vector<FetchedSession> paid;
    if (const auto* sessions = page["data"].array()) {
        for (const auto& session : *sessions) {
            if (session["payment_status"] == "paid") {
                paid.push_back(read_session(session, fetch_fee(client, session)));
            }
        }
    }
    return paid;
}

bool record_sessions(db::Connection& books, const StripeSyncSettings& settings, RowId invoice_id,
                     const std::vector<FetchedSession>& sessions, StripeSyncResult& result, LinkUse use) {
    db::Transaction transaction{books};
    bool awaits_fee = false;
    for (const auto& session : sessions) {
        if (books.exists("SELECT 1 FROM customer_payments WHERE stripe_session_id = ?1", session.id)) {
            continue;
        }
        // Read afresh, since the session before this one may have paid it.
        const auto invoice = invoices::get(books, invoice_id).invoice;
        const bool is_posted = invoice.status == ledger::DocumentStatus::posted;
        require(is_posted || use == LinkUse::retiring, "Invoice not found.");
        const auto number = invoice.invoice_number.value_or("");
        if (session.currency != "cad") {
            result.skipped.push_back(fmt::format("Invoice {}: a payment in {} needs to be entered by hand.", number,
                                                 text::to_upper(session.currency)));
            continue;
        }
        if (!session.fee_cents) {
            result.skipped.push_back(
                fmt::format("Invoice {}: Stripe hasn't worked out its fee yet. Check again later.", number));
            awaits_fee = true;
            continue;
        }
        // A voided invoice owes nothing, so the payment stays whole on the customer's account.
        const auto applied = std::min(session.amount_cents, invoice.balance_cents);
        const PaymentInput payment{
            .customer_id = invoice.customer_id,
            .date = std::max(local_date(books, session.created), invoice.invoice_date).iso(),
            .account_id = settings.deposit_account_id,
            .amount_cents = session.amount_cents,
            .reference = "Stripe",
            .memo = fmt::format("Stripe payment for invoice {}", number),
            .allocations = {{invoice_id, applied}},
        };
        if (use == LinkUse::retiring && applied.is_zero()) {
            result.skipped.push_back(fmt::format(
                "Invoice {} {}, so a Stripe payment of {} made through its link was recorded as {}'s unapplied "
                "payment.",
                number, is_posted ? "was already paid" : "has been voided", session.amount_cents,
                invoice.customer_name));
        } else if (use == LinkUse::retiring && applied < session.amount_cents) {
            result.skipped.push_back(fmt::format(
                "Invoice {} only had {} left to pay, so {} of a Stripe payment of {} made through its link was "
                "recorded as {}'s unapplied payment.",
                number, applied, session.amount_cents - applied, session.amount_cents, invoice.customer_name));
        }
        payments::record(books, payment, ProcessingFee{*session.fee_cents, settings.fee_account_id}, session.id);
        ++result.recorded;
        result.total_cents += session.amount_cents;
    }
    transaction.commit();
    return !awaits_fee;
}

} // namespace quorin::sales::stripe
