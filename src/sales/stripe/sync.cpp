/*
 * Turns the paid Checkout Sessions of a payment link into customer payments with their Stripe
 * fees. fetch_paid_sessions does the network work and returns plain values; record_sessions then
 * books them in one transaction, without calling Stripe. In between, Recording decides for each
 * session whether it can be booked, must be entered by hand or has to wait, and collects the
 * sentences for the user. The session id stored with a payment is what keeps a later check from
 * recording it twice.
 */
#include "sales/stripe/sync.h"

#include "base/text.h"
#include "ledger/accounts.h"
#include "sales/invoices.h"
#include "sales/payment_entry.h"
#include "sales/settings.h"

#include <algorithm>

namespace quorin::sales::stripe {
namespace {

// Refuses by throwing, so one unreadable payment ends the whole fetch for its link.
void require_readable(bool is_readable) {
    require(is_readable, "Stripe sent a payment this program couldn't read.");
}

// The currency is that of the balance transaction, which can differ from the one the customer paid
// in. If either member is missing there is no fee yet, which is an expected state and not a
// refusal.
std::optional<StripeFee> fee_from_intent(const json::Value& intent) {
    const auto& transaction = intent["latest_charge"]["balance_transaction"];
    const auto* fee = transaction["fee"].integer();
    const auto* currency = transaction["currency"].string();
    return fee != nullptr && currency != nullptr ? std::optional{StripeFee{Cents{*fee}, *currency}} : std::nullopt;
}

std::optional<StripeFee> fetch_fee(const Client& client, const json::Value& session) {
    const auto* intent_id = session["payment_intent"].string();
    if (intent_id == nullptr) {
        return std::nullopt;
    }
    // The id becomes part of a request path, so its form is checked first.
    require_readable(is_token(*intent_id));
    // Without the expansion, Stripe gives the charge and its balance transaction as bare ids, and
    // fee_from_intent would find no fee.
    return fee_from_intent(
        client.get(fmt::format("/payment_intents/{}?expand[]=latest_charge.balance_transaction", *intent_id)));
}

FetchedSession read_session(const json::Value& session, std::optional<StripeFee> fee) {
    const auto* id = session["id"].string();
    const auto* created = session["created"].integer();
    const auto* amount = session["amount_total"].integer();
    const auto* currency = session["currency"].string();
    const auto* intent = session["payment_intent"].string();
    // These three pointers are dereferenced below, so the check has to come first. The payment
    // intent may be absent.
    require_readable(id != nullptr && created != nullptr && amount != nullptr);
    return {*id,
            intent != nullptr ? std::optional{*intent} : std::nullopt,
            *created,
            Cents{*amount},
            currency != nullptr ? *currency : "cad",
            std::move(fee)};
}

bool is_canadian(std::string_view currency) {
    return text::to_ascii_lower(std::string{currency}) == "cad";
}

/// The most that the page can show and take exactly, as for any amount that is typed.
constexpr Cents most_taken{(std::int64_t{1} << 53) - 1};

} // namespace

Date local_date(db::Connection& books, std::int64_t unix_seconds) {
    // SQLite's date() gives null for a time out of its range, and COALESCE keeps that readable as
    // text, so the refusal comes from the check below. The day can differ from the UTC one:
    // 1704078000 is 03:00 on 2024-01-01 in UTC, but 2023-12-31 five hours to the west.
    const auto date =
        Date::parse(books.one<std::string>("SELECT COALESCE(date(?1, 'unixepoch', 'localtime'), '')", unix_seconds));
    require_readable(date.has_value());
    return *date;
}

StripeSyncSettings stripe_sync_settings(db::Connection& books) {
    const auto stored = settings::get(books);
    // Only that both accounts were chosen is checked here. Whether they can still be used is for
    // unusable_account, since an account may change after it was chosen.
    require(stored.stripe_account_id && stored.stripe_fee_account_id,
            "Choose the accounts for Stripe payments and fees under Settings > Invoicing.");
    return {*stored.stripe_account_id, *stored.stripe_fee_account_id};
}

std::vector<FetchedSession> fetch_paid_sessions(const Client& client, const std::string& link_id) {
    // A link takes one payment, so there is never a second page.
    const auto page = client.get(
        fmt::format("/checkout/sessions?payment_link={}&status=complete&limit=100", checked_link_id(link_id)));
    const auto* sessions = page["data"].array();
    require(sessions != nullptr, "Stripe's answer about the payments couldn't be read: it holds no list of them.");
    std::vector<FetchedSession> paid;
    for (const auto& session : *sessions) {
        // What was made through any other link isn't this link's to record, whatever the answer lists.
        if (session["payment_status"] == "paid" && session["payment_link"] == link_id) {
            // A session can be complete before its money arrives, hence the test of
            // payment_status. The fee costs a further request, so it is fetched only for sessions
            // that pass.
            paid.push_back(read_session(session, fetch_fee(client, session)));
        }
    }
    return paid;
}

namespace {

/// Why no payment can go to the accounts that the settings chose, in words that say where to mend it.
std::optional<std::string> unusable_account(db::Connection& books, const StripeSyncSettings& settings) {
    // The problem is returned, not thrown, so that Recording can name each payment it holds up.
    // The deposit account is looked at first, and only the first problem is told.
    const auto deposit = ledger::find_account(books, settings.deposit_account_id);
    const auto fees = ledger::find_account(books, settings.fee_account_id);
    const auto problem = [](const std::optional<ledger::Account>& account, std::string_view role) {
        if (!account) {
            return std::optional{fmt::format("The account that Stripe's {} go to no longer exists: choose another "
                                             "under Settings > Invoicing.",
                                             role)};
        }
        if (!account->is_active) {
            return std::optional{fmt::format("The account that Stripe's {} go to, {} {}, is inactive: make it active "
                                             "in the Chart of Accounts, or choose another under Settings > Invoicing.",
                                             role, account->number, account->name)};
        }
        if (ledger::is_control_account(*account)) {
            return std::optional{fmt::format("Stripe's {} can't go to {} {}: choose another account under Settings > "
                                             "Invoicing.",
                                             role, account->number, account->name)};
        }
        // The type is spelled out because every return in the lambda must have the same one, and
        // std::nullopt alone would not.
        return std::optional<std::string>{};
    };
    auto found = problem(deposit, "payments");
    return found ? found : problem(fees, "fees");
}

void note_payment_intent(db::Connection& books, RowId payment_id, const std::optional<std::string>& intent_id) {
    books.execute("UPDATE customer_payments SET stripe_payment_intent_id = ?1 WHERE id = ?2", intent_id, payment_id);
}

/// One link's sessions, each recorded or named, with what the user reads of them. The sentences join the result only
/// with the recording they speak of.
class Recording {
public:
    // The accounts are checked once for the whole link. Books, settings and link are held by
    // reference and must outlive this object.
    Recording(db::Connection& books, const StripeSyncSettings& settings, const OpenLink& link, LinkUse use)
        : books_(books), settings_(settings), link_(link), use_(use), unusable_(unusable_account(books, settings)) {}

    // The caller has already left out sessions that are in the books. The checks run from what can
    // never be booked here to what may work later, and nothing is written until all of them pass.
    Outcome take(const FetchedSession& session) {
        // Read afresh, since the session before this one may have paid it.
        // Voided while Stripe was asked, it is as when its link is retired: it owes nothing, and the payment is kept.
        const auto invoice = invoices::get(books_, link_.invoice_id).invoice;
        const bool is_posted = invoice.status == ledger::DocumentStatus::posted;
        const auto number = invoice.invoice_number.value_or("");
        if (!is_canadian(session.currency)) {
            say("Invoice {}: a payment in {} needs to be entered by hand.", number, text::to_upper(session.currency));
            return Outcome::left_to_the_user;
        }
        // Comes after the currency check, so a foreign payment isn't left waiting for a fee, and
        // before the lines that read the fee.
        if (!session.fee) {
            say("Invoice {}: Stripe hasn't worked out its fee yet. Check again later.", number);
            return Outcome::tried_again;
        }
        if (!is_canadian(session.fee->currency)) {
            say("Invoice {}: Stripe kept its fee on a payment of {} in {}, so the payment needs to be entered by hand.",
                number, session.amount_cents, text::to_upper(session.fee->currency));
            return Outcome::left_to_the_user;
        }
        // A payment that Stripe kept whole would deposit nothing, which no payment received can be.
        const auto fee = session.fee->amount_cents;
        // A payment of $100.00 with a fee of $3.20 passes and so does one with no fee, but a fee
        // of $100.00 doesn't. The upper bound is 2^53 - 1 cents, up to which a double holds every
        // whole number exactly.
        if (!session.amount_cents.is_positive() || session.amount_cents > most_taken || fee.is_negative() ||
            fee >= session.amount_cents) {
            say("Invoice {} ({}): Stripe reported a payment of {} with a fee of {}, which can't be recorded as it "
                "stands. Check the payment in the Stripe Dashboard, and enter it by hand if it's real.",
                number, invoice.customer_name, session.amount_cents, fee);
            return Outcome::left_to_the_user;
        }

        // A voided invoice owes nothing, so the payment stays whole on the customer's account.
        const auto applied = std::min(session.amount_cents, invoice.balance_cents);
        // The later of the two dates is used, so a payment is never dated before its invoice: one
        // made on June 30 for an invoice of July 1 is recorded on July 1.
        const PaymentInput payment{
            .customer_id = invoice.customer_id,
            .date = std::max(local_date(books_, session.created), invoice.invoice_date).iso(),
            .account_id = settings_.deposit_account_id,
            .amount_cents = session.amount_cents,
            .reference = "Stripe",
            .memo = fmt::format("Stripe payment for invoice {}", number),
            .allocations = {{link_.invoice_id, applied}},
        };
        const auto refused = [&](std::string_view cause) {
            say("Invoice {} ({}): a Stripe payment of {} couldn't be recorded. {} It is tried again at every check "
                "for Stripe payments.",
                number, invoice.customer_name, session.amount_cents, cause);
            return Outcome::tried_again;
        };
        if (unusable_) {
            return refused(*unusable_);
        }
        try {
            // Nested in the transaction of record_sessions, so that a refusal undoes this payment
            // alone and keeps those before it. The payment and its intent id go in together.
            db::Transaction one{books_};
            const auto id = payments::record(books_, payment, ProcessingFee{fee, settings_.fee_account_id}, session.id);
            note_payment_intent(books_, id, session.payment_intent);
            one.commit();
        } catch (const AppError& error) {
            // A fault of the file isn't one payment's.
            if (error.kind() != AppError::Kind::Message) {
                throw;
            }
            return refused(error.text());
        }
        // Counted after the commit, so a refused payment never adds to the totals.
        ++found_.recorded;
        found_.total_cents += session.amount_cents;

        // Said only now that it is so.
        if (session.amount_cents != link_.amount_cents) {
            say("A Stripe payment of {} was made through the payment link of invoice {}, which asked for {}.",
                session.amount_cents, number, link_.amount_cents);
        }
        if (applied.is_zero()) {
            say("Invoice {} {}, so a Stripe payment of {} made through its link was recorded as {}'s unapplied "
                "payment.",
                number, is_posted ? "was already paid" : "has been voided", session.amount_cents,
                invoice.customer_name);
        } else if (applied < session.amount_cents) {
            say("Invoice {} only had {} left to pay, so {} of a Stripe payment of {} made through its link was "
                "recorded as {}'s unapplied payment.",
                number, applied, session.amount_cents - applied, session.amount_cents, invoice.customer_name);
        }
        return Outcome::recorded;
    }

    /// What the user reads of this link, once its recording is committed.
    void add_to(StripeSyncResult& result) && {
        result.recorded += found_.recorded;
        result.total_cents += found_.total_cents;
        std::ranges::move(found_.skipped, std::back_inserter(result.skipped));
    }

private:
    template <class... Values>
    void say(fmt::format_string<Values...> sentence, Values&&... values) {
        found_.skipped.push_back(fmt::format(sentence, std::forward<Values>(values)...));
    }

    db::Connection& books_;
    const StripeSyncSettings& settings_;
    const OpenLink& link_;
    LinkUse use_;
    std::optional<std::string> unusable_;
    StripeSyncResult found_{};
};

} // namespace

Outcome record_sessions(db::Connection& books, const StripeSyncSettings& settings, const OpenLink& link,
                        const std::vector<FetchedSession>& sessions, StripeSyncResult& result, LinkUse use) {
    // Holds all the sessions of the link, including the lookups, so each lookup sees what this
    // loop has just recorded.
    db::Transaction transaction{books};
    Recording recording{books, settings, link, use};
    auto outcome = Outcome::recorded;
    for (const auto& session : sessions) {
        if (!books.exists("SELECT 1 FROM customer_payments WHERE stripe_session_id = ?1", session.id)) {
            // Relies on Outcome being declared from best to worst: recorded, then tried_again,
            // then left_to_the_user gives tried_again. Sessions already in the books don't count,
            // so an empty or fully known list gives recorded.
            outcome = std::max(outcome, recording.take(session));
        }
    }
    transaction.commit();
    // Only after the commit, so that the result never speaks of payments that were rolled back.
    std::move(recording).add_to(result);
    return outcome;
}

} // namespace quorin::sales::stripe
