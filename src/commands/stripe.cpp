#include "commands/stripe.h"

#include "companies/books_id.h"
#include "companies/demo_guards.h"
#include "companies/details.h"
#include "ledger/accounts.h"
#include "modules/modules.h"
#include "sales/stripe/holdings.h"
#include "sales/stripe/key.h"
#include "sales/stripe/links.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

namespace quorin::commands {
namespace {

namespace stripe = sales::stripe;

/// The company that was open when the command began.
class Company {
public:
    explicit Company(AppState& state) : state_(state) {
        state.with_open_company([&](OpenCompany& company) {
            modules::require_module(company.conn, Module::sales);
            file_ = company.file;
            key_place_ = stripe::key_place(company.conn, file_);
            books_id_ = companies::find_books_id(company.conn).value_or("");
        });
    }

    template <class Work>
    auto with_books(Work&& work) const {
        constexpr auto switched = "A different company was opened while Stripe was being contacted. Try again.";
        return state_.with_same_books(file_, switched, [&](db::Connection& books) {
            // A reset puts other books under the same file name.
            require(!key_place_.entry || key_place_.entry == stripe::key_place(books, file_).entry, switched);
            modules::require_module(books, Module::sales);
            return work(books);
        });
    }

    /// False when the books could not be written, which the caller has already been told of in other words.
    template <class Work>
    bool with_books_if_same(Work&& work) const {
        try {
            with_books(std::forward<Work>(work));
            return true;
        } catch (const AppError&) {
            return false;
        }
    }

    std::optional<stripe::Client> find_client() const {
        const auto key = stripe::find_key(*state_.services.secrets, key_place_);
        return key ? std::optional{stripe::Client{state_.services, *key}} : std::nullopt;
    }

    stripe::Client client() const {
        return required(find_client(), "Connect your Stripe account under Settings > Invoicing first.");
    }

    /// As the settings show it: a key that can't be read is as good as none.
    bool is_connected() const { return stripe::find_key_if_readable(*state_.services.secrets, key_place_).has_value(); }

    sales::InvoiceSettings with_key_hint(sales::InvoiceSettings settings) const {
        const auto key = stripe::find_key_if_readable(*state_.services.secrets, key_place_);
        return sales::settings::with_key_hint(std::move(settings), key);
    }

    sales::InvoiceSettings store_key(const std::optional<std::string>& key) {
        key_place_ = with_books([&](db::Connection& books) {
            if (key) {
                companies::books_id(books);
            }
            return stripe::key_place(books, file_);
        });
        sales::InvoiceSettings settings;
        stripe::replace_key(*state_.services.secrets, key_place_, key, [&] {
            settings = with_books(key ? sales::settings::connect_stripe : sales::settings::disconnect_stripe);
        });
        return sales::settings::with_key_hint(std::move(settings), key);
    }

    const std::string& file() const { return file_; }
    const std::string& books_id() const { return books_id_; }

private:
    AppState& state_;
    std::string file_;
    std::string books_id_;
    stripe::KeyPlace key_place_;
};

/// Records what was paid through one of the invoice's links and not yet recorded, as the synchronisation would.
stripe::Outcome collect_payments(const Company& company, const stripe::Client& client, const stripe::OpenLink& link,
                                 stripe::LinkUse use, sales::StripeSyncResult& found) {
    const auto sessions = stripe::fetch_paid_sessions(client, link.link_id);
    return sessions.empty() ? stripe::Outcome::recorded : company.with_books([&](db::Connection& books) {
        return stripe::record_sessions(books, stripe::stripe_sync_settings(books), link, sessions, found, use);
    });
}

/// Who turns links off. A payment left to be entered by hand is named by the check for payments before its link is
/// let go, since the check is where the user looks for them, and another command's answer is read once.
enum class Asker { command, check };

/// What the user reads of a link that is still open.
std::string left_open(const stripe::OpenLink& link, std::string_view why, std::string_view voided) {
    const auto subject =
        voided.empty()
            ? fmt::format("The Stripe payment link of invoice {} couldn't be turned off:", link.invoice_number)
            : fmt::format("{}, but its Stripe payment link couldn't be turned off:", voided);
    return fmt::format("{} {} Turn it off in the Stripe Dashboard under Payment Links, and check there for payments "
                       "made through it. Until it's off, Check Stripe for payments on the invoice list records what it "
                       "takes.",
                       subject, why);
}

std::string unasked(const stripe::OpenLink& link, std::string_view why) {
    return fmt::format("The payments made through the payment link of invoice {} couldn't be checked: {} Some may not "
                       "have been recorded yet: Check Stripe for payments on the invoice list asks again.",
                       link.invoice_number, why);
}

/// Turns the link off first, and then records what it took: no payment can slip in between. The link stays open, and
/// the synchronisation follows it, until both have been done.
void retire_link(const Company& company, const stripe::Client* client, std::string_view no_client,
                 const stripe::OpenLink& link, std::string_view voided, Asker asker, sales::StripeSyncResult& found) {
    std::optional<std::string> turn_off_failure{no_client};
    auto collected = stripe::Outcome::tried_again;
    if (client) {
        try {
            const bool is_here = client->deactivate_link(link.link_id);
            turn_off_failure.reset();
            if (!is_here) {
                // Whatever it takes goes to another Stripe account, beyond these books' reach.
                company.with_books([&](db::Connection& books) { stripe::close_link(books, link.link_id); });
                found.skipped.push_back(
                    fmt::format("Stripe doesn't know the payment link of invoice {} under the connected account: it "
                                "was made in test mode or with another account. Turn it off there; it is no longer "
                                "followed here.",
                                link.invoice_number));
                return;
            }
        } catch (const AppError& error) {
            turn_off_failure = error.text();
        }
        try {
            collected = collect_payments(company, *client, link, stripe::LinkUse::retiring, found);
        } catch (const AppError& error) {
            if (!turn_off_failure) {
                found.skipped.push_back(unasked(link, error.text()));
            }
        }
    }
    if (turn_off_failure) {
        found.skipped.push_back(left_open(link, *turn_off_failure, voided));
        return;
    }
    if (collected == stripe::Outcome::tried_again ||
        (collected == stripe::Outcome::left_to_the_user && asker != Asker::check)) {
        // It is off, and once what it took is recorded, or named by the check, it is done with.
        return;
    }
    const auto owing = company.with_books([&](db::Connection& books) {
        stripe::close_link(books, link.link_id);
        return sales::invoices::get(books, link.invoice_id).invoice.balance_cents;
    });
    if (link.is_current && owing.is_positive()) {
        found.skipped.push_back(fmt::format("The Stripe payment link of invoice {} asked for {}, more than the {} "
                                            "still owing, so it was turned off. A new link can be made for {} on the "
                                            "invoice's page.",
                                            link.invoice_number, link.amount_cents, owing, owing));
    }
}

/// Tries each due link that `wanted` takes once, in the books' order: turns it off and records what it took. Recording
/// that may make another due link wanted, so the search goes on until each has been tried.
template <class Wanted>
void retire_due_links(const Company& company, const stripe::Client* client, std::string_view no_client,
                      const Wanted& wanted, Asker asker, std::set<std::string>& tried, sales::StripeSyncResult& found) {
    for (;;) {
        auto due = company.with_books([](db::Connection& books) { return stripe::open_links(books); });
        std::erase_if(due, [&](const stripe::OpenLink& link) {
            return !link.is_due || tried.contains(link.link_id) || !wanted(link);
        });
        if (due.empty()) {
            return;
        }
        for (const auto& link : due) {
            tried.insert(link.link_id);
            // Told right after the void, on the invoice's own page.
            const auto voided = link.invoice_voided && asker == Asker::command ? "The invoice was voided" : "";
            retire_link(company, client, no_client, link, voided, asker, found);
        }
    }
}

/// The links of these books that have been noted as due since, and not tried yet.
std::set<std::string> take_noted(AppState& state, const Company& company, const std::set<std::string>& tried) {
    std::set<std::string> noted;
    for (auto& [file, link_id] : state.due_links.take()) {
        if (file == company.file() && !tried.contains(link_id)) {
            noted.insert(std::move(link_id));
        }
    }
    return noted;
}

} // namespace

// Whichever command lowered what an invoice owes, its links that ask for more are turned off here: whatever they took
// is recorded, and what the user should know of is told.
std::vector<std::string> turn_off_due_links(AppState& state) {
    try {
        auto noted = state.due_links.take();
        if (noted.empty()) {
            return {};
        }
        const Company company{state};
        std::set<std::string> tried;
        std::set<std::string> wanted;
        for (auto& [file, link_id] : noted) {
            // Those of other books stay due in them, and the check for payments finds them there.
            if (file == company.file()) {
                wanted.insert(std::move(link_id));
            }
        }
        if (wanted.empty()) {
            return {};
        }
        // The keyring is asked only when there is something to turn off.
        std::string no_client = "Stripe isn't connected to these books.";
        const auto client = [&]() -> std::optional<stripe::Client> {
            try {
                return company.find_client();
            } catch (const AppError& error) {
                no_client = error.text();
                return std::nullopt;
            }
        }();
        sales::StripeSyncResult found{};
        while (!wanted.empty()) {
            retire_due_links(
                company, client ? &*client : nullptr, no_client,
                [&](const stripe::OpenLink& link) { return wanted.contains(link.link_id); }, Asker::command, tried,
                found);
            wanted = take_noted(state, company, tried);
        }
        return std::move(found.skipped);
    } catch (const AppError&) {
        // No books, no sales in them, or others opened meanwhile: the links stay due, and the check for payments tries
        // them again.
        return {};
    }
}

sales::InvoiceSettings invoice_settings(AppState& state) {
    const Company company{state};
    return company.with_key_hint(company.with_books(sales::settings::get));
}

sales::InvoiceSettings save_invoice_settings(AppState& state, const sales::InvoiceSettingsInput& input) {
    const Company company{state};
    return company.with_key_hint(
        company.with_books([&](db::Connection& books) { return sales::settings::save(books, input); }));
}

sales::InvoiceSettings set_stripe_key(AppState& state, std::string_view entered) {
    const auto key = stripe::check_key_form(entered);
    Company company{state};
    company.with_books([&](db::Connection& books) { companies::check_stripe_key(books, key); });
    stripe::Client{state.services, key}.get("/payment_links?limit=1");
    return company.store_key(key);
}

sales::InvoiceSettings clear_stripe_key(AppState& state) {
    return Company{state}.store_key(std::nullopt);
}

void set_account_active(AppState& state, RowId account_id, bool active) {
    const auto is_stripes = [&](db::Connection& books) {
        return !active && modules::is_enabled(books, Module::sales) && sales::settings::stripe_role(books, account_id);
    };
    if (!state.with_books(is_stripes)) {
        state.with_books([&](db::Connection& books) { ledger::set_account_active(books, account_id, active); });
        return;
    }
    // The check for payments posts to these by itself, as documents post to the accounts that the program names.
    const Company company{state};
    const bool is_connected = company.is_connected();
    company.with_books([&](db::Connection& books) {
        if (const auto role = sales::settings::stripe_role(books, account_id); role && is_connected) {
            const auto account = ledger::get_account(books, account_id);
            refuse("{} {} is where Stripe's {} go while Stripe is connected, so it stays active. Choose another "
                   "account for them under Settings > Invoicing first, or disconnect Stripe there.",
                   account.number, account.name, *role);
        }
        ledger::set_account_active(books, account_id, active);
    });
}

sales::InvoiceChange create_payment_link(AppState& state, RowId id) {
    const Company company{state};
    const auto client = company.client();
    const auto read = [&] {
        return company.with_books([&](db::Connection& books) {
            auto links = stripe::open_links(books, {id});
            std::erase_if(links, [](const stripe::OpenLink& link) { return !link.is_current; });
            return std::tuple{companies::details(books).name, stripe::payable_invoice(books, id), std::move(links)};
        });
    };
    auto [company_name, invoice, replaced] = read();
    // The new link asks for what is owing, so first what the old one took goes in. If Stripe can't say, the old link
    // stays, and the synchronisation still follows it.
    if (!replaced.empty()) {
        // Whatever it leaves unrecorded is met again, and told, once the link is off.
        sales::StripeSyncResult found{};
        collect_payments(company, client, replaced.front(), stripe::LinkUse::current, found);
        if (found.recorded > 0) {
            const auto owing = company.with_books(
                [&](db::Connection& books) { return sales::invoices::get(books, id).invoice.balance_cents; });
            if (!owing.is_positive()) {
                // What it took paid the invoice: that is the answer, and no link is wanted.
                auto notes = std::move(found.skipped);
                notes.insert(notes.begin(),
                             found.recorded == 1
                                 ? fmt::format("A Stripe payment of {} made through the payment link of invoice {} "
                                               "has just been recorded, so nothing is owing and no new link was made.",
                                               found.total_cents, invoice.invoice_number.value_or(""))
                                 : fmt::format("{} Stripe payments of {} in all made through the payment link of "
                                               "invoice {} have just been recorded, so nothing is owing and no new "
                                               "link was made.",
                                               found.recorded, found.total_cents, invoice.invoice_number.value_or("")));
                // The link that took it is now due to be turned off, and the answer shows it so.
                std::ranges::move(turn_off_due_links(state), std::back_inserter(notes));
                return {company.with_books([&](db::Connection& books) { return sales::invoices::get(books, id); }),
                        std::move(notes)};
            }
        }
        std::tie(company_name, invoice, replaced) = read();
    }
    const auto link = stripe::create_link(client, invoice, company_name, company.books_id());
    try {
        company.with_books([&](db::Connection& books) { stripe::store_payment_link(books, id, link); });
    } catch (const AppError& error) {
        // The new link is at Stripe already. One that stays on is followed like any other, until it is off.
        try {
            client.deactivate_link(link.id);
        } catch (const AppError& failure) {
            const bool is_followed =
                company.with_books_if_same([&](db::Connection& books) { stripe::follow_link(books, id, link); });
            // It has just been tried: the check for payments tries it again.
            state.due_links.forget(company.file(), link.id);
            refuse("{} A payment link was made at Stripe meanwhile, and couldn't be turned off: {} Turn it off in the "
                   "Stripe Dashboard under Payment Links, and check there for payments made through it.{}",
                   error.text(), failure.text(),
                   is_followed ? " Until it's off, Check Stripe for payments on the invoice list records what it takes."
                               : "");
        }
        throw;
    }
    // The link it replaced is now due to be turned off, and the answer shows it so.
    auto notes = turn_off_due_links(state);
    return {company.with_books([&](db::Connection& books) { return sales::invoices::get(books, id); }),
            std::move(notes)};
}

namespace {

/// The links that Stripe has taking payments for these books, and those that the books follow and Stripe has turned
/// off. Books restored from a backup, or a reset demo, know nothing of the links made since their copy: one whose
/// invoice still owes what it asks becomes the invoice's link again, one for another invoice is followed until it is
/// turned off, and one for an invoice they don't hold is turned off at once. A followed link that Stripe has turned
/// off takes nothing more, so once what it took is recorded the invoice no longer shows it.
void follow_what_stripe_holds(const Company& company, const stripe::Client& client, sales::StripeSyncResult& found) {
    const auto held = stripe::fetch_active_links(client, company.books_id());
    std::set<std::string> active;
    for (const auto& link : held) {
        active.insert(link.id);
    }
    // First those that are off, so that a link that replaced one of them can be its invoice's again.
    for (const auto& link : company.with_books([](db::Connection& books) { return stripe::open_links(books); })) {
        if (!link.is_due && !active.contains(link.link_id) && stripe::is_off_at_stripe(client, link.link_id) &&
            collect_payments(company, client, link, stripe::LinkUse::retiring, found) == stripe::Outcome::recorded) {
            company.with_books([&](db::Connection& books) { stripe::close_link(books, link.link_id); });
        }
    }
    std::vector<std::string> strays;
    company.with_books([&](db::Connection& books) {
        for (const auto& link : held) {
            if (books.exists("SELECT 1 FROM stripe_open_links WHERE link_id = ?1", link.id)) {
                continue;
            }
            if (const auto invoice = stripe::invoice_made_for(books, link.made_for)) {
                stripe::follow_again(books, *invoice, link);
            } else {
                strays.push_back(link.id);
            }
        }
    });
    for (const auto& link_id : strays) {
        try {
            client.deactivate_link(link_id);
        } catch (const AppError& error) {
            found.skipped.push_back(fmt::format("A Stripe payment link made for an invoice these books don't hold "
                                                "couldn't be turned off: {} Turn off {} in the Stripe Dashboard under "
                                                "Payment Links.",
                                                error.text(), link_id));
        }
    }
}

/// Every payment that Stripe took for these books, whichever link it came through: each is recorded once, by Stripe's
/// own id, or left to the user where its invoice doesn't want it.
void record_what_stripe_holds(const Company& company, const stripe::Client& client,
                              const stripe::StripeSyncSettings& settings, sales::StripeSyncResult& found) {
    const auto held = stripe::fetch_held_payments(client, company.books_id());
    const auto recorded = company.with_books(stripe::recorded_at_stripe);
    for (auto payment : held) {
        if (recorded.payments.contains(payment.intent_id)) {
            continue;
        }
        const auto session_id = stripe::fetch_session_id(client, payment.intent_id);
        if (!session_id) {
            // Not made through a Checkout Session yet, as far as Stripe's lists show: it is asked for again.
            continue;
        }
        payment.session.id = *session_id;
        company.with_books([&](db::Connection& books) {
            if (!stripe::note_recorded_by_session(books, *session_id, payment.intent_id)) {
                stripe::take_held_payment(books, settings, payment, found);
            }
        });
    }
}

} // namespace

RowId record_stripe_payment(AppState& state, const std::string& payment_id, RowId customer_id) {
    const Company company{state};
    const auto client = company.client();
    auto payment = required(stripe::can_be_found_at_stripe(company.books_id())
                                ? stripe::fetch_held_payment(client, company.books_id(), payment_id)
                                : std::nullopt,
                            "Stripe holds no such payment for these books.");
    payment.session.id = stripe::fetch_session_id(client, payment_id).value_or("");
    return company.with_books([&](db::Connection& books) {
        return stripe::record_unmatched(books, stripe::stripe_sync_settings(books), payment, customer_id);
    });
}

sales::StripeSyncResult sync_stripe_payments(AppState& state) {
    const Company company{state};
    const auto client = company.client();
    const auto settings = company.with_books(stripe::stripe_sync_settings);
    const auto open_links = [&] {
        return company.with_books([](db::Connection& books) { return stripe::open_links(books); });
    };
    sales::StripeSyncResult result{};
    for (const auto& link : open_links()) {
        if (const auto sessions =
                link.is_due ? std::vector<stripe::FetchedSession>{} : stripe::fetch_paid_sessions(client, link.link_id);
            !sessions.empty()) {
            company.with_books(
                [&](db::Connection& books) { stripe::record_sessions(books, settings, link, sessions, result); });
        }
    }
    const bool is_findable = stripe::can_be_found_at_stripe(company.books_id());
    if (is_findable) {
        follow_what_stripe_holds(company, client, result);
    }
    // Those that couldn't be turned off before, those whose invoice came to owe less in other ways, and those that
    // have just taken their payment. What the check has already said of a session isn't said again.
    sales::StripeSyncResult settled{};
    std::set<std::string> tried;
    retire_due_links(company, &client, "", [](const stripe::OpenLink&) { return true; }, Asker::check, tried, settled);
    // What recording made due meanwhile has been tried with the rest.
    for (const auto& link_id : tried) {
        state.due_links.forget(company.file(), link_id);
    }
    result.recorded += settled.recorded;
    result.total_cents += settled.total_cents;
    const auto said = result.skipped.size();
    for (auto& sentence : settled.skipped) {
        if (std::find(result.skipped.begin(), result.skipped.begin() + said, sentence) ==
            result.skipped.begin() + said) {
            result.skipped.push_back(std::move(sentence));
        }
    }
    if (is_findable) {
        record_what_stripe_holds(company, client, settings, result);
    }
    return result;
}

} // namespace quorin::commands
