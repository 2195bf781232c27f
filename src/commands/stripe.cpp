#include "commands/stripe.h"

#include "companies/books_id.h"
#include "companies/demo_guards.h"
#include "companies/details.h"
#include "modules/modules.h"
#include "sales/stripe/key.h"
#include "sales/stripe/links.h"

#include <fmt/format.h>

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

    std::optional<stripe::Client> find_client() const {
        const auto key = stripe::find_key(*state_.services.secrets, key_place_);
        return key ? std::optional{stripe::Client{state_.services, *key}} : std::nullopt;
    }

    stripe::Client client() const {
        return required(find_client(), "Connect your Stripe account under Settings > Invoicing first.");
    }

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

private:
    AppState& state_;
    std::string file_;
    stripe::KeyPlace key_place_;
};

/// For tidying up at Stripe, where a failure mustn't hide what happened in the books.
template <class Work>
void quietly(Work work) {
    try {
        work();
    } catch (const AppError&) {
        // The link takes one payment at most, and can be turned off in the Stripe Dashboard.
    }
}

/// Records what was paid through one of the invoice's links and not yet recorded, as the synchronisation would.
/// Returns the sentences that the user should read.
std::vector<std::string> collect_payments(const Company& company, const stripe::Client& client,
                                          const stripe::InvoiceLink& link) {
    sales::StripeSyncResult found{};
    if (const auto sessions = stripe::fetch_paid_sessions(client, link.link_id); !sessions.empty()) {
        company.with_books([&](db::Connection& books) {
            stripe::record_sessions(books, stripe::stripe_sync_settings(books), link.invoice_id, sessions, found,
                                    stripe::LinkUse::retiring);
        });
    }
    return found.skipped;
}

/// What turning a link off came to. The synchronisation follows only an invoice's current link while something is
/// owing, so whatever the link took must be recorded now or be pointed out.
struct Retirement {
    std::optional<std::string> turn_off_failure;
    std::optional<std::string> collect_failure;
    std::vector<std::string> notes;
};

std::string unasked(const stripe::InvoiceLink& link, std::string_view why) {
    return fmt::format("The payments made through the payment link of invoice {} couldn't be checked: {} Some may not "
                       "have been recorded: check the Stripe Dashboard under Payments.",
                       link.invoice_number, why);
}

/// Turns the link off first, and then asks what it took: no payment can slip in between.
Retirement retire_link(const Company& company, const stripe::Client& client, const stripe::InvoiceLink& link) {
    Retirement retirement;
    try {
        client.deactivate_link(link.link_id);
    } catch (const AppError& error) {
        retirement.turn_off_failure = error.text();
    }
    try {
        retirement.notes = collect_payments(company, client, link);
    } catch (const AppError& error) {
        retirement.collect_failure = error.text();
        retirement.notes.push_back(unasked(link, error.text()));
    }
    return retirement;
}

/// Without a key nothing is asked, as the books were disconnected from Stripe.
Retirement retire_link(const Company& company, const stripe::InvoiceLink& link) {
    try {
        const auto client = company.find_client();
        return client ? retire_link(company, *client, link) : Retirement{};
    } catch (const AppError& error) {
        // The key couldn't be read, so Stripe couldn't be asked anything.
        return {
            .turn_off_failure = error.text(), .collect_failure = error.text(), .notes = {unasked(link, error.text())}};
    }
}

} // namespace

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

sales::InvoiceChange create_payment_link(AppState& state, RowId id) {
    const Company company{state};
    const auto client = company.client();
    const auto read = [&] {
        return company.with_books([&](db::Connection& books) {
            return std::tuple{companies::details(books).name, stripe::payable_invoice(books, id),
                              stripe::find_link(books, id)};
        });
    };
    auto [company_name, invoice, replaced] = read();
    // The new link asks for what is owing, so first what the old one took goes in. If Stripe can't say, the old link
    // stays, and the synchronisation still follows it.
    if (replaced) {
        // Whatever it leaves unrecorded is met again, and told, once the link is off.
        collect_payments(company, client, *replaced);
        std::tie(company_name, invoice, replaced) = read();
    }
    const auto link = stripe::create_link(client, invoice, company_name);

    // Whichever of the two links the invoice doesn't end up with is turned off.
    try {
        company.with_books([&](db::Connection& books) {
            replaced = stripe::find_link(books, id);
            stripe::store_payment_link(books, id, link);
        });
    } catch (const AppError&) {
        quietly([&] { client.deactivate_link(link.id); });
        throw;
    }
    // A failure to turn the old link off stays quiet: it takes one payment at most.
    auto notes = replaced ? retire_link(company, client, *replaced).notes : std::vector<std::string>{};
    return {company.with_books([&](db::Connection& books) { return sales::invoices::get(books, id); }),
            std::move(notes)};
}

sales::StripeSyncResult sync_stripe_payments(AppState& state) {
    const Company company{state};
    const auto client = company.client();
    const auto settings = company.with_books(stripe::stripe_sync_settings);
    sales::StripeSyncResult result{};
    for (const auto& [invoice_id, link_id] : company.with_books(stripe::linked_open_invoices)) {
        if (const auto sessions = stripe::fetch_paid_sessions(client, link_id); !sessions.empty()) {
            company.with_books(
                [&](db::Connection& books) { stripe::record_sessions(books, settings, invoice_id, sessions, result); });
        }
    }
    return result;
}

sales::InvoiceChange void_invoice(AppState& state, RowId id) {
    const Company company{state};
    const auto link = company.with_books([&](db::Connection& books) {
        sales::invoices::void_invoice(books, id);
        return stripe::find_link(books, id);
    });
    std::vector<std::string> notes;
    if (link) {
        auto retirement = retire_link(company, *link);
        if (retirement.turn_off_failure && retirement.collect_failure) {
            refuse("The invoice was voided, but its Stripe payment link couldn't be turned off: {} Turn it off in the "
                   "Stripe Dashboard under Payment Links, and check there for payments made through it, which may not "
                   "have been recorded.",
                   *retirement.turn_off_failure);
        }
        if (retirement.turn_off_failure) {
            retirement.notes.insert(retirement.notes.begin(),
                                    "Turn it off in the Stripe Dashboard under Payment Links.");
            refuse("The invoice was voided, but its Stripe payment link couldn't be turned off: {} {}",
                   *retirement.turn_off_failure, fmt::join(retirement.notes, " "));
        }
        notes = std::move(retirement.notes);
    }
    return {company.with_books([&](db::Connection& books) { return sales::invoices::get(books, id); }),
            std::move(notes)};
}

sales::RecordedPayment create_customer_payment(AppState& state, const sales::PaymentInput& payment) {
    const Company company{state};
    const auto [id, links] = company.with_books([&](db::Connection& books) {
        // Braces fix the order: the links are looked for once the payment is in.
        return std::pair{sales::payments::record(books, payment), stripe::settled_links(books, payment)};
    });
    // The payment is in, so a link that couldn't be turned off is only the Dashboard's to see to.
    sales::RecordedPayment recorded{id, {}};
    for (const auto& link : links) {
        std::ranges::move(retire_link(company, link).notes, std::back_inserter(recorded.stripe_notes));
    }
    return recorded;
}

} // namespace quorin::commands
