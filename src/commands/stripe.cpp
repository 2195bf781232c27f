#include "commands/stripe.h"

#include "companies/books_id.h"
#include "companies/demo_guards.h"
#include "companies/details.h"
#include "modules/modules.h"
#include "sales/stripe/key.h"
#include "sales/stripe/links.h"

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

sales::InvoiceDetail create_payment_link(AppState& state, RowId id) {
    const Company company{state};
    const auto client = company.client();
    const auto [company_name, invoice] = company.with_books([&](db::Connection& books) {
        return std::pair{companies::details(books).name, stripe::payable_invoice(books, id)};
    });
    const auto link = stripe::create_link(client, invoice, company_name);

    // Whichever of the two links the invoice doesn't end up with is turned off.
    std::optional<std::string> replaced_id;
    sales::InvoiceDetail detail;
    try {
        company.with_books([&](db::Connection& books) {
            replaced_id = stripe::find_link_id(books, id);
            detail = stripe::store_payment_link(books, id, link);
        });
    } catch (const AppError&) {
        quietly([&] { client.deactivate_link(link.id); });
        throw;
    }
    if (replaced_id) {
        quietly([&] { client.deactivate_link(*replaced_id); });
    }
    return detail;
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

sales::InvoiceDetail void_invoice(AppState& state, RowId id) {
    const Company company{state};
    const auto [detail, link_id] = company.with_books([&](db::Connection& books) {
        return std::pair{sales::invoices::void_invoice(books, id), stripe::find_link_id(books, id)};
    });
    try {
        if (const auto client = link_id ? company.find_client() : std::nullopt) {
            client->deactivate_link(*link_id);
        }
    } catch (const AppError& error) {
        refuse("The invoice was voided, but its Stripe payment link couldn't be turned off: {} Turn it off in the "
               "Stripe Dashboard under Payment Links.",
               error.text());
    }
    return detail;
}

RowId create_customer_payment(AppState& state, const sales::PaymentInput& payment) {
    const Company company{state};
    const auto [id, link_ids] = company.with_books([&](db::Connection& books) {
        // Braces fix the order: the links are looked for once the payment is in.
        return std::pair{sales::payments::record(books, payment), stripe::settled_link_ids(books, payment)};
    });
    quietly([&] {
        if (const auto client = link_ids.empty() ? std::nullopt : company.find_client()) {
            for (const auto& link_id : link_ids) {
                quietly([&] { client->deactivate_link(link_id); });
            }
        }
    });
    return id;
}

} // namespace quorin::commands
