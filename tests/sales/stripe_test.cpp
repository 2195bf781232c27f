#include "backups/backups.h"
#include "ledger/accounts.h"
#include "quickbooks/preview.h"
#include "sales/sales_test.h"
#include "sales/settings.h"
#include "sales/stripe/sync.h"
#include "support/stand_in.h"
#include "wave/import.h"
#include "wave/preview.h"

#include <boost/algorithm/string/replace.hpp>
#include <fmt/ranges.h>

#include <mutex>

namespace quorin::test {
namespace {

using sales::InvoiceSettings;
using sales::StripeSyncResult;

// The two keys end differently because a saved key is recognised by its hint, which shows its last
// four characters: "…abcd" for this one. They also differ in mode, which the settings read from
// the key itself.
constexpr auto test_key = "rk_test_000000000000abcd";
constexpr auto live_key = "sk_live_000000000000wxyz";
constexpr auto not_connected = "Connect your Stripe account under Settings > Invoicing first.";
// Expected when the books that are open once Stripe answers are not those that were open when it
// was asked.
constexpr auto switched = "A different company was opened while Stripe was being contacted. Try again.";
constexpr auto unreadable = "Stripe sent a payment this program couldn't read.";

constexpr auto key_check = "GET api.stripe.com/v1/payment_links?limit=1";
constexpr auto new_price = "POST api.stripe.com/v1/prices";
// The closing slash keeps this apart from the request that makes a link, which has the same
// address without it. What follows the slash is the id of the link.
constexpr auto turn_off = "POST api.stripe.com/v1/payment_links/";

/// Keeps secrets in memory, and runs `on_use` first, where a real keyring might prompt or refuse.
struct Keyring : platform::SecretStore {
    std::optional<std::string> find(const std::string& name) override { return used().find(name); }
    void store(const std::string& name, const std::string& secret) override { used().store(name, secret); }
    void remove(const std::string& name) override { used().remove(name); }

    // Every access goes through here, so whatever `on_use` throws comes before the store is
    // touched, and a refused store or remove changes nothing.
    SecretStore& used() {
        on_use();
        return *memory;
    }
    // What was stored stays in `memory`. A test unlocks the keyring by giving `on_use` an empty
    // function again, and the key is then found as before.
    void lock() {
        on_use = [] { refuse("Locked."); };
    }

    std::shared_ptr<SecretStore> memory = platform::memory_secret_store();
    std::function<void()> on_use = [] {};
};

// The starting point is a Stripe that accepts a key, makes links, turns them off and reports no
// payments. A test usually calls connect(), then linked_invoice(), then set_sessions() to let a
// link take money, and last sync() or a command that leaves the link behind.
class StripeTest : public SalesTest {
protected:
    // General beginnings are registered before the longer ones that they also match. Were the
    // reply to `turn_off` registered before the one that makes links, a request to turn a link off
    // would be counted as a new link.
    StripeTest() {
        state.services.secrets = keyring;
        stripe.on(key_check, Reply{.body = R"({"data": []})"});
        stripe.on(new_price, Reply{.body = R"({"id": "price_1"})"});
        stripe.on("POST api.stripe.com/v1/payment_links", [this](const ReceivedRequest&) {
            return Reply{.body = fmt::format(R"({{"id": "plink_{0}", "url": "https://pay.example/{0}"}})", ++links)};
        });
        stripe.on(turn_off, Reply{});
        stripe.on("GET api.stripe.com/v1/checkout/sessions", Reply{.body = R"({"data": []})"});
        // What Stripe holds for these books beyond the links that they follow: nothing, unless a test says so.
        stripe.on("GET api.stripe.com/v1/payment_links?active=true", Reply{.body = R"({"data": []})"});
        stripe.on("GET api.stripe.com/v1/payment_links/", Reply{.body = R"({"active": true})"});
        stripe.on("GET api.stripe.com/v1/payment_intents/search", Reply{.body = R"({"data": []})"});
        // session() pays through pi_1 unless told otherwise, so a usual payment of $100.00 costs
        // $3.20 and leaves 100.00 - 3.20 = $96.80 in the clearing account. Many expected balances
        // are multiples of that.
        set_fee("pi_1", R"({"currency": "cad", "fee": 320})");
    }

    // Goes through the real command, so it sends the key check as a request. Tests that count
    // requests must include it.
    InvoiceSettings connect(std::string_view key = test_key) {
        return call<InvoiceSettings>("set_stripe_key", {{"key", key}});
    }
    // Empty both when no key is kept for the open books and when the keyring refuses to be read.
    std::optional<std::string> hint() { return call<InvoiceSettings>("invoice_settings").stripe_key_hint; }

    // The books need a key first, or the link is refused. The invoice is posted, because a draft
    // can't have a link, and it is dated 2026-03-01, before the payments that session() describes.
    RowId linked_invoice(Cents amount = 100'00_cents) {
        const auto id = save(sale("2026-03-01", amount));
        call("create_payment_link", {{"id", id}});
        return id;
    }

    /// The ids of the links that Stripe has been told to turn off.
    std::vector<std::string> turned_off() {
        // Lists requests sent, not links that are off: a request answered with 503 is in the list
        // too, and a link that is tried twice appears twice. Tests use this to count the attempts.
        std::vector<std::string> ids;
        for (const auto& [method, address, headers, body] : stripe.requests()) {
            if (const auto line = method + " " + address; line.starts_with(turn_off) && body == "active=false") {
                ids.push_back(line.substr(std::string_view{turn_off}.size()));
            }
        }
        return ids;
    }

    /// What the latest price asked for.
    std::string last_price() {
        // Later matches overwrite earlier ones, so the last one remains. The result is empty when
        // no price was asked for.
        std::string body;
        for (const auto& request : stripe.requests()) {
            if ((request.method + " " + request.address).starts_with(new_price)) {
                body = request.body;
            }
        }
        return body;
    }

    /// $100.00 paid at noon UTC on 2026-03-10 through the link that the page of it is for, except for `changes`.
    static std::string session(std::string_view id, std::string_view changes = R"("currency": "cad")",
                               std::string_view link = this_link) {
        // `changes` comes last in the object so that a field repeated there, such as
        // "payment_intent": null, takes the place of the one before it. Passing `changes` also
        // replaces the default currency, so such a session names no currency unless the change
        // does, and it is still taken as one in the books' own.
        return fmt::format(R"({{"id": "{}", "payment_link": "{}", "payment_status": "paid", "payment_intent": "pi_1",
                                "created": 1773144000, "amount_total": 10000, {}}})",
                           id, link, changes);
    }
    // The whole query is spelled out so that the reply serves one link: with the "&" after the
    // number, the request for plink_1 doesn't also match plink_10.
    static std::string sessions_request(int link) {
        return fmt::format("GET api.stripe.com/v1/checkout/sessions?payment_link=plink_{}&status=complete&limit=100",
                           link);
    }
    // Sessions are written with a placeholder for their link, which becomes plink_1, plink_2 and
    // so on here. A session given another link on purpose, such as plink_99, keeps it.
    static Reply page_of(int link, std::string_view sessions) {
        return {.body = boost::replace_all_copy(fmt::format(R"({{"data": [{}]}})", sessions), this_link,
                                                fmt::format("plink_{}", link))};
    }
    void set_sessions(int link, std::string_view sessions) {
        stripe.on(sessions_request(link), page_of(link, sessions));
    }
    // `transaction` is JSON put in as it stands, so a test can give a fee in another currency, a
    // negative one or one as large as the payment. The intent's own amount isn't in the reply.
    void set_fee(std::string_view intent, std::string_view transaction) {
        stripe.on(
            fmt::format("GET api.stripe.com/v1/payment_intents/{}?expand[]=latest_charge.balance_transaction", intent),
            Reply{.body = fmt::format(R"({{"latest_charge": {{"balance_transaction": {}}}}})", transaction)});
    }
    StripeSyncResult sync() { return call<StripeSyncResult>("sync_stripe_payments"); }

    /// Does something else while a command waits for this answer.
    void meanwhile(std::string request, Reply reply, std::function<void()> interruption) {
        // The interruption runs before the reply is given, while the command is still waiting. It
        // often runs commands itself, so the waiting command must not hold the lock on the books.
        // The handler stays registered, so the interruption runs again at each later request that
        // matches, and has to bear that.
        stripe.on(std::move(request), [=](const ReceivedRequest&) {
            interruption();
            return reply;
        });
    }

    /// Other books under the same file name.
    void start_again() {
        // The company is closed before its files go. SQLite's -wal and -shm files belong to the
        // old database, so they go with it; when there is none, remove() just returns false. The
        // new company gets the same file name but is a different set of books.
        call("close_company");
        for (const auto* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::remove(companies_folder() / fmt::format("acme-ltd.sqlite{}", suffix));
        }
        open_new_company();
    }

    // The placeholder that page_of() replaces with the link whose page it builds.
    static constexpr std::string_view this_link = "plink_this";
    // Shared with the program's services, so a test can lock or unlock the very keyring that the
    // commands use.
    std::shared_ptr<Keyring> keyring = std::make_shared<Keyring>();
    int links = 0;
    // Declared after `links`, which one of its handlers counts up, so it is destroyed before the
    // counter is.
    StandIn stripe{state.services};
};

/// Stripe as these books reach it, with what it keeps: the links made, what each asks for and is for, whether it is
/// still on, and the payments made through them. Books that went back to a backup, or a reset demo, find here what
/// they no longer list.
class StripeAccount {
public:
    // Registers over the fixed replies of StripeTest, which are asked only for what isn't handled
    // here, such as the key check. The handlers hold `this`, so the account has to stay where it
    // was built. They and the public methods take the same lock before they touch what is kept.
    explicit StripeAccount(StandIn& stripe) {
        stripe.on("POST api.stripe.com/v1/prices", [this](const ReceivedRequest& request) {
            const std::scoped_lock lock{mutex_};
            // A price's id is its position counted from one: the first becomes price_1. Making a
            // link turns that back into an index, so prices are only ever added.
            prices_.push_back(Cents{std::stoll(form(request.body).at("unit_amount"))});
            return Reply{.body = fmt::format(R"({{"id": "price_{}"}})", prices_.size())};
        });
        stripe.on("POST api.stripe.com/v1/payment_links", [this](const ReceivedRequest& request) {
            const std::scoped_lock lock{mutex_};
            auto fields = form(request.body);
            // "price_1" without its first six characters is "1", and less one it is index 0. at()
            // throws on a price that was never made.
            Link link{.id = fmt::format("plink_{}", links_.size() + 1),
                      .amount = prices_.at(std::stoul(fields.at("line_items[0][price]").substr(6)) - 1)};
            for (const auto& [name, value] : fields) {
                if (name.starts_with("metadata[")) {
                    // Takes the name from between the brackets. "metadata[books_id]" has 18
                    // characters, so substr(9, 8) leaves "books_id". The fields for the payment
                    // begin with 30 characters before the name and are cut the same way.
                    link.metadata[name.substr(9, name.size() - 10)] = value;
                } else if (name.starts_with("payment_intent_data[metadata][")) {
                    // Kept apart from the link's own metadata because Stripe copies this part onto
                    // the payment, where it is the sole trace of the books and the invoice once
                    // the link is forgotten.
                    link.intent_metadata[name.substr(30, name.size() - 31)] = value;
                }
            }
            links_.push_back(link);
            return Reply{.body = fmt::format(R"({{"id": "{0}", "url": "https://pay.example/{0}"}})", link.id)};
        });
        // Registered after the handler that makes links, whose beginning also matches this
        // address. It doesn't read the body: a POST to a link's own address turns that link off,
        // and an unknown id gets a 404.
        stripe.on(turn_off, [this](const ReceivedRequest& request) {
            const std::scoped_lock lock{mutex_};
            auto* link = find(request.address.substr(std::string_view{"api.stripe.com/v1/payment_links/"}.size()));
            if (link == nullptr) {
                return Reply{404};
            }
            link->active = false;
            return Reply{.body = link_json(*link)};
        });
        // Lists the active links of every set of books, without looking at their metadata, so it
        // is for the program to tell which are its own. has_more is false because the list always
        // fits on one page.
        stripe.on("GET api.stripe.com/v1/payment_links?active=true", [this](const ReceivedRequest&) {
            const std::scoped_lock lock{mutex_};
            std::vector<std::string> active;
            for (const auto& link : links_) {
                if (link.active) {
                    active.push_back(link_json(link));
                }
            }
            return Reply{.body = fmt::format(R"({{"data": [{}], "has_more": false}})", fmt::join(active, ","))};
        });
        stripe.on("GET api.stripe.com/v1/payment_links/", [this](const ReceivedRequest& request) {
            const std::scoped_lock lock{mutex_};
            const auto* link =
                find(request.address.substr(std::string_view{"api.stripe.com/v1/payment_links/"}.size()));
            return link != nullptr ? Reply{.body = link_json(*link)} : Reply{404};
        });
        // Sessions can be asked for by link or by payment. Both share sessions_where(), which is
        // told which parameter to read and which field to compare.
        stripe.on("GET api.stripe.com/v1/checkout/sessions?payment_link=", [this](const ReceivedRequest& request) {
            return sessions_where(request, "payment_link=", &Payment::link_id);
        });
        stripe.on("GET api.stripe.com/v1/checkout/sessions?payment_intent=", [this](const ReceivedRequest& request) {
            return sessions_where(request, "payment_intent=", &Payment::intent_id);
        });
        // Before the search, whose address begins the same way and is asked first.
        stripe.on("GET api.stripe.com/v1/payment_intents/", [this](const ReceivedRequest& request) {
            const std::scoped_lock lock{mutex_};
            const auto id = request.address.substr(std::string_view{"api.stripe.com/v1/payment_intents/"}.size());
            for (const auto& payment : payments_) {
                // The address goes on with a query after the id. Including the "?" keeps pi_1 from
                // answering a request for pi_10.
                if (id.starts_with(payment.intent_id + "?")) {
                    return Reply{.body = intent_json(payment)};
                }
            }
            return Reply{404};
        });
        stripe.on("GET api.stripe.com/v1/payment_intents/search", [this](const ReceivedRequest& request) {
            const std::scoped_lock lock{mutex_};
            // The query is percent-encoded in the address, so it is decoded before it is compared
            // with the readable text.
            const auto query = decoded(request.address);
            std::vector<std::string> found;
            for (const auto& payment : payments_) {
                // Only the condition on books_id is looked at. at() relies on each paid link
                // having carried a books_id for its payment.
                if (query.find(fmt::format("metadata['books_id']:'{}'", payment.metadata.at("books_id"))) !=
                    std::string::npos) {
                    found.push_back(intent_json(payment));
                }
            }
            return Reply{.body = fmt::format(R"({{"data": [{}], "has_more": false}})", fmt::join(found, ","))};
        });
    }

    /// The customer pays what the link asks, on its page. False when it takes nothing more.
    bool pay(std::string_view link_id, Cents fee = 3'00_cents) {
        // Fails for a link that is unknown, turned off or already paid, as a link limited to one
        // completed session does. The payment takes the full price of the link, and the default
        // fee here is $3.00, not the $3.20 of the fixed replies.
        const std::scoped_lock lock{mutex_};
        auto* link = find(link_id);
        if (link == nullptr || !link->active || link->paid) {
            return false;
        }
        // Being paid and being active are separate: the link stays active until the books turn it
        // off, which lets a test check that they do.
        link->paid = true;
        const auto number = payments_.size() + 1;
        payments_.push_back({.session_id = fmt::format("cs_{}", number),
                             .intent_id = fmt::format("pi_{}", number),
                             .link_id = link->id,
                             .amount = link->amount,
                             .fee = fee,
                             .metadata = link->intent_metadata});
        return true;
    }

    /// What Stripe keeps for the books of that id, after its fees.
    Cents held_for(const std::string& books_id) const {
        // A payment of $100.00 with a fee of $3.00 counts as $97.00, which is what the clearing
        // account should hold once the payment is recorded.
        const std::scoped_lock lock{mutex_};
        Cents held;
        for (const auto& payment : payments_) {
            if (payment.metadata.at("books_id") == books_id) {
                held += payment.amount - payment.fee;
            }
        }
        return held;
    }

    bool is_active(std::string_view link_id) {
        const std::scoped_lock lock{mutex_};
        // For links that were made here: there is no answer for an unknown id.
        return find(link_id)->active;
    }

private:
    // `amount` is copied from the price when the link is made, so what a link asks for doesn't
    // change when the invoice does. That is why the books have to turn off a link that asks for
    // too much.
    struct Link {
        std::string id;
        Cents amount;
        bool active = true;
        bool paid = false;
        std::map<std::string, std::string> metadata;
        std::map<std::string, std::string> intent_metadata;
    };
    // Keeps its own copy of the link's id and metadata, and is never removed, so it outlasts
    // whatever the books forget.
    struct Payment {
        std::string session_id;
        std::string intent_id;
        std::string link_id;
        Cents amount;
        Cents fee;
        std::map<std::string, std::string> metadata;
    };

    static std::string decoded(std::string_view text) {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '+') {
                // A plus sign is a space in form encoding. A literal one arrives as %2B and is
                // restored by the next branch.
                out += ' ';
            } else if (text[i] == '%' && i + 2 < text.size()) {
                // Each escape gives one byte, so %C3%89 gives the two bytes of É. Skipping two
                // more characters goes past the digits, and what was decoded isn't decoded again:
                // "%2520" becomes "%20". A "%" without two characters after it is kept as it is.
                out += static_cast<char>(std::stoi(std::string{text.substr(i + 1, 2)}, nullptr, 16));
                i += 2;
            } else {
                out += text[i];
            }
        }
        return out;
    }
    static std::map<std::string, std::string> form(std::string_view body) {
        std::map<std::string, std::string> fields;
        while (!body.empty()) {
            // Splits before decoding, so an encoded "&" or "=" inside a value doesn't end it.
            const auto pair = body.substr(0, body.find('&'));
            const auto equals = pair.find('=');
            fields[decoded(pair.substr(0, equals))] = decoded(pair.substr(equals + 1));
            // Drops the pair and the "&" after it. The last pair has no "&", so the length is
            // capped: in "a=1&b=2" the first round removes 4 characters, and the second removes 3
            // rather than 4.
            body.remove_prefix(std::min(body.size(), pair.size() + 1));
        }
        return fields;
    }
    static std::string object_of(const std::map<std::string, std::string>& metadata) {
        std::string object = "{";
        for (const auto& [key, value] : metadata) {
            // The += returns the object itself, so the name is written straight after the
            // separator. The first name gets no comma, because the text is then just the opening
            // brace: two fields come out as {"a":"1","b":"2"}.
            json::write_string(object += object.size() > 1 ? "," : "", key);
            json::write_string(object += ":", value);
        }
        return object + "}";
    }

    // Doesn't lock, since its callers already hold the mutex and it can't be taken twice. The
    // pointer is good until another link is added, which may move them, so it isn't to be kept
    // past the lock.
    Link* find(std::string_view id) {
        const auto found = std::ranges::find(links_, id, &Link::id);
        return found != links_.end() ? &*found : nullptr;
    }
    std::string link_json(const Link& link) const {
        // The same shape serves the list, a single link and the answer to turning one off. The
        // metadata goes in as an object rather than as text.
        return fmt::format(R"({{"id": "{0}", "url": "https://pay.example/{0}", "active": {1}, "metadata": {2}}})",
                           link.id, link.active, object_of(link.metadata));
    }
    static std::string session_json(const Payment& payment) {
        return fmt::format(R"({{"id": "{}", "payment_link": "{}", "payment_status": "paid", "status": "complete",
                                "payment_intent": "{}", "created": 1773144000, "amount_total": {},
                                "currency": "cad"}})",
                           payment.session_id, payment.link_id, payment.intent_id, payment.amount.count());
    }
    static std::string intent_json(const Payment& payment) {
        // Serves both the request for one payment and the search, so the fee comes with either.
        // The amount is the gross one; the fee is nested where set_fee() also puts it.
        return fmt::format(R"({{"id": "{}", "status": "succeeded", "created": 1773144000, "amount_received": {},
                                "currency": "cad", "metadata": {},
                                "latest_charge": {{"balance_transaction": {{"fee": {}, "currency": "cad"}}}}}})",
                           payment.intent_id, payment.amount.count(), object_of(payment.metadata), payment.fee.count());
    }
    Reply sessions_where(const ReceivedRequest& request, std::string_view parameter, std::string Payment::* member) {
        const std::scoped_lock lock{mutex_};
        // Reads the value from behind the parameter up to the next "&". If there is none, find()
        // gives npos and the rest of the address is taken.
        const auto start = request.address.find(parameter) + parameter.size();
        const auto value = request.address.substr(start, request.address.find('&', start) - start);
        std::vector<std::string> found;
        for (const auto& payment : payments_) {
            // `member` names the field to compare, so one loop finds payments by link or by
            // intent. Nothing found is an empty list, not an error.
            if (payment.*member == value) {
                found.push_back(session_json(payment));
            }
        }
        return Reply{.body = fmt::format(R"({{"data": [{}], "has_more": false}})", fmt::join(found, ","))};
    }

    // Mutable so that held_for() can lock it although it is const.
    mutable std::mutex mutex_;
    std::vector<Cents> prices_;
    std::vector<Link> links_;
    std::vector<Payment> payments_;
};

TEST_F(StripeTest, AKeyIsProvedAndKeptOutOfTheFile) {
    // Hangs if the keyring is ever used under the lock on the books.
    keyring->on_use = [&] { call("list_accounts"); };
    // The space and the line break around the key stand for a careless paste. The Authorization
    // header below shows that they are gone before the key is used.
    const auto settings = connect(fmt::format(" {}\n", test_key));
    EXPECT_EQ(settings.stripe_key_hint, "…abcd");
    EXPECT_TRUE(settings.stripe_test_mode);
    EXPECT_EQ(settings.stripe_account_id, account("1050"));
    EXPECT_EQ(settings.stripe_fee_account_id, account("6160"));
    // The first request is the check of the key, which has to succeed before the key is kept.
    const auto headers = stripe.requests().at(0).headers;
    EXPECT_EQ(headers.at("authorization"), fmt::format("Bearer {}", test_key));
    EXPECT_EQ(headers.at("stripe-version"), "2024-06-20");
    // Looks through the raw bytes of each file in the folder, so a copy of the key left in a file
    // beside the database would be found too.
    for (const auto& file : std::filesystem::directory_iterator{companies_folder()}) {
        EXPECT_EQ(platform::read_file(file).find(test_key), std::string::npos);
    }

    // Saving the settings must not touch the key, and the accounts chosen here must outlive a
    // disconnection: connecting again below keeps 1010 and 6100 and doesn't go back to 1050 and
    // 6160.
    const sales::InvoiceSettingsInput chosen{"", 1, "", true, account("1010"), account("6100")};
    EXPECT_EQ(call<InvoiceSettings>("save_invoice_settings", {{"settings", chosen}}).stripe_key_hint, "…abcd");
    call("clear_stripe_key");
    EXPECT_EQ(hint(), std::nullopt);
    EXPECT_EQ(refusal("sync_stripe_payments"), not_connected);

    const auto again = connect(live_key);
    EXPECT_FALSE(again.stripe_test_mode);
    EXPECT_EQ(again.stripe_account_id, account("1010"));
    EXPECT_EQ(again.stripe_fee_account_id, account("6100"));
}

// The last expectation is the point: a key of the wrong form is refused without one request, so it
// doesn't leave the computer.
TEST_F(StripeTest, AnUnfitKeyIsNeverSent) {
    EXPECT_THAT(refusal("set_stripe_key", {{"key", "pk_"}}), StartsWith("That's a publishable key."));
    // In turn: nothing at all, no test or live part, a character that keys don't have, and a line
    // break that would start another header if it were put into the request.
    for (const auto* key : {"", "sk_4567890123456789", "sk_test_0000000000-00000", "sk_test_00000000\r\nHost: x"}) {
        EXPECT_EQ(refusal("set_stripe_key", {{"key", key}}),
                  "Paste a Stripe secret key (sk_…) or restricted key (rk_…).");
    }
    // Demo books take a test key alone, so playing with them can't make links that take real
    // money.
    sql().execute("UPDATE company_info SET is_demo = 1");
    EXPECT_THAT(refusal("set_stripe_key", {{"key", live_key}}), StartsWith("The demo only accepts"));
    // Written straight into the table, past the checks of set_stripe_key, so the key has to be
    // checked again when it is used. The hint counts characters rather than bytes: é is two bytes,
    // and four characters are still shown.
    sql().execute("UPDATE invoice_settings SET stripe_key = ?1", "sk_1\r\nHost: é");
    EXPECT_EQ(hint(), "…t: é");
    EXPECT_THAT(refusal("create_payment_link", {{"id", save(sale("2026-03-01", 1_cents))}}),
                StartsWith("Stripe didn't accept the key."));
    EXPECT_THAT(stripe.requests(), IsEmpty());
}

TEST_F(StripeTest, EveryRefusalIsASentenceWithoutTheKey) {
    connect();
    // Puts the key into Stripe's own message, to show that a sentence that quotes Stripe has "…"
    // in its place.
    const auto said = fmt::format(R"({{"error": {{"message": "Not {}"}}}})", live_key);
    // Sentences depend on the status first, and quote Stripe only where it helps. A 201 isn't
    // taken as success, and a 302 isn't followed. In the message with control characters, the
    // escape and the direction mark are dropped and the line break becomes a space.
    const std::vector<std::pair<Reply, std::string>> cases{
        {{401, said}, "Stripe didn't accept the key. Check it under Settings > Invoicing."},
        {{403, said},
         "The Stripe key isn't allowed to do this. If it's a restricted key, give it the permissions listed under "
         "Settings > Invoicing. (Not …)"},
        {{429, said}, "Stripe is busy. Wait a minute and try again."},
        {{503, said}, "Stripe's service is unavailable. Try again in a few minutes."},
        {{201, said}, "Stripe said: Not …"},
        {{400, "<html>"}, "Stripe answered 400 without saying why. Try again in a few minutes."},
        {{302, ""}, "Stripe answered 302 without saying why. Try again in a few minutes."},
        {{400, R"({"error": {"message": "No\u001b[2J\nsuch\u202e price"}})"}, "Stripe said: No[2J such price"},
        {{.fault = Reply::Fault::dropped}, "Couldn't reach Stripe. Check the internet connection and try again."},
    };
    for (const auto& [reply, sentence] : cases) {
        stripe.on(key_check, reply);
        EXPECT_EQ(refusal("set_stripe_key", {{"key", live_key}}), sentence);
    }
    // None of the refused attempts replaced the key that was connected at the start.
    EXPECT_EQ(hint(), "…abcd");
}

TEST_F(StripeTest, AFailedChangeLeavesTheEarlierKey) {
    connect();
    // Makes the database refuse the change although Stripe accepted the key. Key and settings are
    // kept in two places, so the failure of one has to leave the other as it was: the hint still
    // shows the earlier key after both commands.
    sql().execute("CREATE TRIGGER fails BEFORE UPDATE ON invoice_settings BEGIN SELECT RAISE(ABORT, 'Full'); END");
    EXPECT_THAT(refusal("set_stripe_key", {{"key", live_key}}), HasSubstr("Full"));
    EXPECT_EQ(hint(), "…abcd");
    EXPECT_THAT(refusal("clear_stripe_key"), HasSubstr("Full"));
    EXPECT_EQ(hint(), "…abcd");

    keyring->lock();
    EXPECT_EQ(refusal("set_stripe_key", {{"key", live_key}}), "Locked.");
    EXPECT_EQ(refusal("clear_stripe_key"), "Locked.");
    // Settings can still be read while the keyring is locked; they just show no key.
    EXPECT_EQ(hint(), std::nullopt);
}

TEST_F(StripeTest, AKeyInTheFileServesUntilItIsReplaced) {
    // Books may hold a key in their own file. It is used when the keyring has none, as the header
    // of the next request shows.
    sql().execute("UPDATE invoice_settings SET stripe_key = ?1", live_key);
    linked_invoice();
    EXPECT_EQ(stripe.requests().back().headers.at("authorization"), fmt::format("Bearer {}", live_key));
    // The accounts for payments and fees are chosen while connecting, which this key never went
    // through, so links can be made but payments can't be recorded.
    EXPECT_EQ(refusal("sync_stripe_payments"),
              "Choose the accounts for Stripe payments and fees under Settings > Invoicing.");
    // Connecting moves the books over to the keyring and empties the column in the file.
    connect();
    EXPECT_FALSE(sql().exists("SELECT 1 FROM invoice_settings WHERE stripe_key IS NOT NULL"));
}

TEST_F(StripeTest, OtherBooksNeverFindTheKey) {
    connect();
    // An exact copy under another name must not find the key, so what the database holds isn't
    // enough to look it up by. start_again() below tests the opposite, the same name with other
    // contents, so the name isn't enough either.
    sql().execute("VACUUM INTO ?1", (companies_folder() / "copy.sqlite").string());
    call("open_company", {{"file", "copy.sqlite"}});
    EXPECT_EQ(hint(), std::nullopt);
    call("open_company", {{"file", "acme-ltd.sqlite"}});
    EXPECT_EQ(hint(), "…abcd");
    start_again();
    EXPECT_EQ(hint(), std::nullopt);

    // A reset replaces what the demo holds but not which books they are, so the key stays
    // connected.
    call("open_demo");
    connect();
    call("reset_demo");
    EXPECT_EQ(hint(), "…abcd") << "the same books set back";
}

TEST_F(StripeTest, NothingLandsInACompanyOpenedMeanwhile) {
    connect();
    // Made before the interruptions are registered, because making a link sends one of the
    // requests that they wait for.
    const auto id = linked_invoice();
    const auto other = open_new_company("Other");
    const auto open_other = [&] { call("open_company", {{"file", other}}); };
    // Each of the three commands waits on a different request, and the other company is opened
    // during that wait. The replies themselves are good, so the switch is the sole reason to
    // refuse.
    meanwhile(key_check, {.body = "{}"}, open_other);
    meanwhile(new_price, {.body = R"({"id": "price_1"})"}, open_other);
    meanwhile(sessions_request(1), page_of(1, session("cs_1")), open_other);
    for (const auto* command : {"set_stripe_key", "create_payment_link", "sync_stripe_payments"}) {
        call("open_company", {{"file", "acme-ltd.sqlite"}});
        // All three commands get the same arguments and use those that they know. That the hint is
        // empty afterwards shows that no key was kept for the other company, which is the open one
        // by then.
        EXPECT_EQ(failure(command, {{"key", live_key}, {"id", id}}), switched);
        EXPECT_EQ(hint(), std::nullopt);
    }

    call("open_company", {{"file", "acme-ltd.sqlite"}});
    EXPECT_EQ(hint(), "…abcd");
    // Here the file name is the same before and after, so a comparison of names would miss the
    // change.
    meanwhile(sessions_request(1), page_of(1, session("cs_1")), [&] { start_again(); });
    EXPECT_EQ(failure("sync_stripe_payments"), switched);
}

TEST_F(StripeTest, ALinkAsksForWhatIsOwingAndReplacesTheLast) {
    connect();
    // The prefix holds what encoding gets wrong most easily: a letter of two bytes, a space, an
    // "&" that would end the field, and a "%20" that must arrive as those three characters.
    sql().execute("UPDATE invoice_settings SET number_prefix = 'É &%20'");
    const auto id = linked_invoice();
    // É becomes %C3%89, the space +, the "&" %26 and the "%" %25; then come 20 from the prefix and
    // 1001, the number itself.
    const std::string number = "%C3%89+%26%25201001";
    const auto product = "Invoice+" + number + "+from+Acme+Ltd.";
    const auto requests = stripe.requests();
    // The check of the key, then the price, then the link that refers to it. The price has to
    // exist first because the link names its id.
    ASSERT_THAT(requests, SizeIs(3));
    EXPECT_EQ(requests[1].headers.at("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(requests[1].body, "currency=cad&unit_amount=10000&product_data%5Bname%5D=" + product);
    EXPECT_EQ(requests[2].body,
              fmt::format("line_items%5B0%5D%5Bprice%5D=price_1&line_items%5B0%5D%5Bquantity%5D=1"
                          "&restrictions%5Bcompleted_sessions%5D%5Blimit%5D=1"
                          "&inactive_message=Invoice+{0}+has+been+paid.+Thank+you%21"
                          "&after_completion%5Btype%5D=hosted_confirmation"
                          "&after_completion%5Bhosted_confirmation%5D%5Bcustom_message%5D="
                          "Thank+you%21+Your+payment+for+invoice+{0}+has+been+received."
                          "&payment_intent_data%5Bdescription%5D={1}"
                          "&payment_intent_data%5Bmetadata%5D%5Binvoice_number%5D={0}"
                          "&payment_intent_data%5Bmetadata%5D%5Bbooks_id%5D={3}"
                          "&payment_intent_data%5Bmetadata%5D%5Binvoice_id%5D={2}"
                          "&payment_intent_data%5Bmetadata%5D%5Bcustomer_id%5D=1"
                          "&payment_intent_data%5Bmetadata%5D%5Bcustomer_name%5D=Bakery"
                          "&metadata%5Binvoice_number%5D={0}&metadata%5Binvoice_id%5D={2}"
                          "&metadata%5Bbooks_id%5D={3}&metadata%5Bcustomer_id%5D=1"
                          "&metadata%5Bcustomer_name%5D=Bakery&metadata%5Bamount_cents%5D=10000",
                          number, product, id, sql().one<std::string>("SELECT books_id FROM company_info")));

    // Leaves one cent owing, the least a link can ask for. The first link still asks for $100.00,
    // so the payment turns it off, and the next link has none to replace.
    pay(receipt("2026-03-02", {}, {{id, 99'99_cents}}));
    stripe.on(turn_off, Reply{503});
    EXPECT_EQ(call<sales::InvoiceChange>("create_payment_link", {{"id", id}}).detail.invoice.stripe_link_url,
              "https://pay.example/2");
    EXPECT_THAT(last_price(), HasSubstr("&unit_amount=1&"));
    EXPECT_THAT(turned_off(), ElementsAre("plink_1"));

    // The link that a new one replaces is followed until it is off.
    const auto replaced = call<sales::InvoiceChange>("create_payment_link", {{"id", id}});
    EXPECT_EQ(replaced.detail.invoice.stripe_link_url, "https://pay.example/3");
    EXPECT_THAT(replaced.stripe_notes, ElementsAre(StartsWith("The Stripe payment link of invoice É &%201001 couldn't "
                                                              "be turned off: Stripe's service")));
    // One cent paid through the second link, which was replaced but couldn't be turned off. It
    // goes through an intent of its own without a fee, since a fee of $3.20 on one cent couldn't
    // be recorded.
    set_sessions(2, session("cs_2", R"("amount_total": 1, "payment_intent": "pi_2")"));
    set_fee("pi_2", R"({"currency": "cad", "fee": 0})");
    stripe.on(turn_off, Reply{});
    EXPECT_EQ(sync().recorded, 1);
    EXPECT_EQ(invoice(id).invoice.balance_cents, 0_cents);
    // plink_2 appears twice: the attempt that got a 503 when it was replaced, and the one made by
    // the check. plink_3 follows because the cent it asks for has been paid.
    EXPECT_THAT(turned_off(), ElementsAre("plink_1", "plink_2", "plink_2", "plink_3"));
}

TEST_F(StripeTest, OnlyAnInvoiceWithSomethingOwingKeepsALink) {
    const auto link_refusal = [&](RowId id) { return refusal("create_payment_link", {{"id", id}}); };
    // Saved before a key is connected, so the refusal is about the connection although the invoice
    // itself could have a link.
    const auto id = save(sale("2026-03-01", 5'00_cents));
    EXPECT_EQ(link_refusal(id), not_connected);
    connect();
    const auto paid = save(sale("2026-03-01", 5'00_cents));
    pay(receipt("2026-03-02", {}, {{paid, 5'00_cents}}));
    EXPECT_EQ(link_refusal(paid), "Nothing is owing on this invoice.");
    EXPECT_EQ(link_refusal(save(sale("2026-03-01", 5'00_cents, true))), "Nothing is owing on this invoice.");
    EXPECT_EQ(link_refusal(save(sale("2026-03-01", 5'00_cents), false)),
              "Post the invoice before adding a payment link.");
    // Only the check of the key was sent. The refusals for paid, credit and draft invoices come
    // before anything is made at Stripe.
    EXPECT_THAT(stripe.requests(), SizeIs(1));

    // The invoice is fit for a link when the command starts and void when the price comes back. It
    // is looked at again after Stripe's answers, and the link that was made by then is turned off
    // and not put on the invoice.
    meanwhile(new_price, {.body = R"({"id": "price_1"})"}, [&] { call("void_invoice", {{"id", id}}); });
    EXPECT_EQ(failure("create_payment_link", {{"id", id}}), "Post the invoice before adding a payment link.");
    EXPECT_EQ(invoice(id).invoice.stripe_link_url, std::nullopt);
    EXPECT_THAT(turned_off(), ElementsAre("plink_1"));

    // A link that was made in vain and stays on is said, and followed until it is off.
    const auto paid_meanwhile = save(sale("2026-03-01", 5'00_cents));
    meanwhile(new_price, {.body = R"({"id": "price_1"})"},
              [&] { pay(receipt("2026-03-02", {}, {{paid_meanwhile, 5'00_cents}})); });
    stripe.on(turn_off, Reply{503});
    EXPECT_EQ(failure("create_payment_link", {{"id", paid_meanwhile}}),
              "Nothing is owing on this invoice. A payment link was made at Stripe meanwhile, and couldn't be turned "
              "off: Stripe's service is unavailable. Try again in a few minutes. Turn it off in the Stripe Dashboard "
              "under Payment Links, and check there for payments made through it. Until it's off, Check Stripe for "
              "payments on the invoice list records what it takes.");
    stripe.on(turn_off, Reply{});
    sync();
    // The second attempt at plink_2 comes from the check. After it succeeds the link is no longer
    // followed, so the check after that adds nothing.
    EXPECT_THAT(turned_off(), ElementsAre("plink_1", "plink_2", "plink_2"));
    EXPECT_EQ(sync().recorded, 0);
    EXPECT_THAT(turned_off(), SizeIs(3));

    const auto next = save(sale("2026-03-01", 5'00_cents));
    stripe.on(new_price, Reply{.body = "Not JSON"});
    EXPECT_EQ(link_refusal(next), "Stripe's answer couldn't be read: it isn't JSON. Try again in a few minutes.");
    // Matches each POST, so price and link get the same answer. The id is refused because ids
    // become part of the addresses of later requests, where this one would lead elsewhere.
    stripe.on("POST", Reply{.body = R"({"id": "../refunds", "url": "https://pay.example"})"});
    EXPECT_EQ(link_refusal(next), "Stripe didn't return a payment link.");
    // Its address goes onto the invoice and into its QR code.
    for (const auto& address : {std::string{"javascript:alert(1)"}, std::string{R"(https://pay.example/\u001b[2J)"},
                                std::string{R"(https://pay.example/a\nb)"}, std::string{"http://pay.example/1"},
                                std::string{"https:///pay"}, "https://pay.example/" + std::string(10'000, 'a')}) {
        // The id is acceptable now, so what is refused is the address: another scheme, a control
        // character, a line break, http without encryption, no host, or far too long. The invoice
        // is left without a link each time.
        stripe.on("POST", Reply{.body = fmt::format(R"({{"id": "plink_9", "url": "{}"}})", address)});
        EXPECT_EQ(link_refusal(next), "Stripe didn't return a payment link.") << address;
        EXPECT_EQ(invoice(next).invoice.stripe_link_url, std::nullopt);
    }
}

TEST_F(StripeTest, AVoidStandsAndSaysWhenItsLinkCouldNotBeTurnedOff) {
    connect();
    // The elements of a braced list are evaluated from left to right, so ids[0] goes with plink_1
    // and INV-1001, and ids[4] with plink_5 and INV-1005.
    const std::array ids{linked_invoice(), linked_invoice(), linked_invoice(), linked_invoice(), linked_invoice()};
    const auto voiding = [&](RowId id) {
        const auto change = call<sales::InvoiceChange>("void_invoice", {{"id", id}});
        EXPECT_EQ(change.detail.invoice.status, ledger::DocumentStatus::voided);
        return change.stripe_notes;
    };
    const auto left_on = [](std::string_view cause) {
        return fmt::format("The invoice was voided, but its Stripe payment link couldn't be turned off: {} Turn it off "
                           "in the Stripe Dashboard under Payment Links, and check there for payments made through it. "
                           "Until it's off, Check Stripe for payments on the invoice list records what it takes.",
                           cause);
    };
    EXPECT_THAT(voiding(ids[0]), IsEmpty());
    EXPECT_EQ(invoice(ids[0]).invoice.stripe_link_url, std::nullopt);
    stripe.on(turn_off, Reply{429});
    EXPECT_THAT(voiding(ids[1]), ElementsAre(left_on("Stripe is busy. Wait a minute and try again.")));
    // A link's id is kept both on the invoice and in the table of links being followed, so both
    // are changed. Their columns have different names, which is why the statement is put together
    // from parts.
    for (const auto* table : {"invoices SET stripe_link_id", "stripe_open_links SET link_id"}) {
        sql().execute(fmt::format("UPDATE {} = '../refunds' WHERE {} = ?1", table,
                                  std::string_view{table}.starts_with("invoices") ? "id" : "invoice_id"),
                      ids[2]);
    }
    // The check refuses before it turns anything off: plink_2, which is waiting to be turned off
    // at this point, has no extra attempt in the list at the end.
    EXPECT_EQ(refusal("sync_stripe_payments"), "A payment link in these books isn't one that Stripe made.");
    EXPECT_THAT(voiding(ids[2]), ElementsAre(left_on("A payment link in these books isn't one that Stripe made.")));
    // Restores the id in the followed table alone, so that the last check can reach this link. The
    // invoice isn't needed for that.
    sql().execute("UPDATE stripe_open_links SET link_id = 'plink_3' WHERE invoice_id = ?1", ids[2]);

    keyring->lock();
    EXPECT_THAT(voiding(ids[3]), ElementsAre(left_on("Locked.")));
    // An invoice without a link doesn't need the key, so a locked keyring adds nothing to say.
    EXPECT_THAT(voiding(save(sale("2026-03-01", 1_cents))), IsEmpty());
    keyring->on_use = [] {};
    call("clear_stripe_key");
    // Without a key there is no one to ask. The void stands, no request goes out, and the address
    // stays on the invoice because the link is still on.
    const auto asked = stripe.requests().size();
    EXPECT_THAT(voiding(ids[4]), ElementsAre(left_on("Stripe isn't connected to these books.")));
    EXPECT_THAT(stripe.requests(), SizeIs(asked));
    EXPECT_EQ(invoice(ids[4]).invoice.stripe_link_url, "https://pay.example/5");

    // Until they are off, each check tries again, and records what they took.
    connect();
    stripe.on(turn_off, Reply{});
    set_sessions(2, session("cs_2"));
    const auto checked = sync();
    EXPECT_EQ(checked.recorded, 1);
    EXPECT_THAT(checked.skipped, ElementsAre("Invoice INV-1002 has been voided, so a Stripe payment of $100.00 made "
                                             "through its link was recorded as Bakery's unapplied payment."));
    // plink_1 and the first plink_2 come from the voids. The void of the third invoice had an
    // unusable id, the fourth a locked keyring and the fifth no key, so their links are asked for
    // just once, by the check.
    EXPECT_THAT(turned_off(), ElementsAre("plink_1", "plink_2", "plink_2", "plink_3", "plink_4", "plink_5"));
    EXPECT_EQ(sync().recorded, 0);
    EXPECT_THAT(turned_off(), SizeIs(6));
    // One payment of $100.00 less its fee of $3.20. It is kept although its invoice is void, as
    // credit of the customer.
    EXPECT_EQ(balance("1050"), 96'80_cents);
}

TEST_F(StripeTest, ALinkOfAnotherAccountIsLetGo) {
    connect();
    const auto id = linked_invoice();
    connect(live_key);
    // A 404 means that the connected account doesn't have this link. Trying again could not help,
    // so the link is let go after one notice, unlike one that was answered with 429 or 503.
    stripe.on(turn_off, Reply{404});
    EXPECT_THAT(call<sales::InvoiceChange>("void_invoice", {{"id", id}}).stripe_notes,
                ElementsAre("Stripe doesn't know the payment link of invoice INV-1001 under the connected account: it "
                            "was made in test mode or with another account. Turn it off there; it is no longer "
                            "followed here."));
    const auto asked = stripe.requests().size();
    EXPECT_THAT(sync().skipped, IsEmpty());
    EXPECT_THAT(stripe.requests(), SizeIs(asked + 2)) << "what Stripe holds for these books, and nothing of the link";
}

TEST_F(StripeTest, PayingByHandTurnsOffALinkThatAsksForMoreThanIsLeft) {
    connect();
    const std::array ids{linked_invoice(), linked_invoice(), linked_invoice()};
    // One payment for two invoices. The first is paid in full, so its link goes off without a
    // word; the second still owes 100.00 - 40.00 = $60.00, less than its link asks, and the user
    // is told because a new link may be wanted.
    const auto paid = call<sales::RecordedPayment>(
        "create_customer_payment",
        {{"payment", receipt("2026-03-02", {}, {{ids[0], 100'00_cents}, {ids[1], 40'00_cents}})}});
    EXPECT_THAT(paid.stripe_notes,
                ElementsAre("The Stripe payment link of invoice INV-1002 asked for $100.00, more than the $60.00 still "
                            "owing, so it was turned off. A new link can be made for $60.00 on the invoice's page."));
    EXPECT_THAT(turned_off(), ElementsAre("plink_1", "plink_2"));
    EXPECT_EQ(invoice(ids[1]).invoice.stripe_link_url, std::nullopt);
    // The fourth link, for $60.00. Paying exactly that by hand turns it off, and nothing needs
    // saying because nothing is left to ask for.
    call("create_payment_link", {{"id", ids[1]}});
    EXPECT_THAT(last_price(), HasSubstr("&unit_amount=6000&"));
    EXPECT_THAT(call<sales::RecordedPayment>("create_customer_payment",
                                             {{"payment", receipt("2026-03-03", {}, {{ids[1], 60'00_cents}})}})
                    .stripe_notes,
                IsEmpty());
    EXPECT_THAT(turned_off(), ElementsAre("plink_1", "plink_2", "plink_4"));

    // A link that stays on is said, and followed after the invoice is paid.
    stripe.on(turn_off, Reply{503});
    EXPECT_THAT(
        call<sales::RecordedPayment>("create_customer_payment",
                                     {{"payment", receipt("2026-03-02", {}, {{ids[2], 100'00_cents}})}})
            .stripe_notes,
        ElementsAre("The Stripe payment link of invoice INV-1003 couldn't be turned off: Stripe's service is "
                    "unavailable. Try again in a few minutes. Turn it off in the Stripe Dashboard under Payment "
                    "Links, and check there for payments made through it. Until it's off, Check Stripe for "
                    "payments on the invoice list records what it takes."));
    // The customer pays through the link that stayed on although the invoice has been paid by
    // hand. The money is real, so it is recorded, but unapplied.
    set_sessions(3, session("cs_3"));
    stripe.on(turn_off, Reply{});
    EXPECT_THAT(sync().skipped, ElementsAre("Invoice INV-1003 was already paid, so a Stripe payment of $100.00 made "
                                            "through its link was recorded as Bakery's unapplied payment."));
    // Three invoices of $100.00 were paid by hand with 140.00 + 60.00 + 100.00, which makes zero.
    // The card payment of $100.00 then leaves the customer in credit.
    EXPECT_EQ(balance("1100"), -100'00_cents);
    EXPECT_EQ(balance("1050"), 96'80_cents);
}

TEST_F(StripeTest, ApplyingACreditTurnsOffALinkThatAsksForMoreThanIsLeft) {
    connect();
    const std::array ids{linked_invoice(), linked_invoice()};
    const auto credit_note = save(sale("2026-03-01", 100'00_cents, true));
    const auto paid_ahead = pay(receipt("2026-03-02", 30'00_cents));
    // Meanwhile the customer paid through the link in their e-mail.
    set_sessions(1, session("cs_1"));
    // Exactly one of the two ids is given: the credit comes either from a credit note or from a
    // payment that has money left over.
    const auto apply = [&](std::optional<RowId> payment_id, std::optional<RowId> credit_id, RowId id, Cents amount) {
        const sales::ApplyInput input{"2026-03-02", payment_id, credit_id, {{id, amount}}};
        return call<sales::AppliedCredit>("apply_customer_credit", {{"input", input}}).stripe_notes;
    };
    // Before the link is given up, Stripe is asked what it took. The credit note has already
    // settled the invoice, so the $100.00 found there goes to the customer's account.
    EXPECT_THAT(apply(std::nullopt, credit_note, ids[0], 100'00_cents),
                ElementsAre("Invoice INV-1001 was already paid, so a Stripe payment of $100.00 made through its link "
                            "was recorded as Bakery's unapplied payment."));
    EXPECT_THAT(apply(paid_ahead, std::nullopt, ids[1], 30'00_cents),
                ElementsAre("The Stripe payment link of invoice INV-1002 asked for $100.00, more than the $70.00 still "
                            "owing, so it was turned off. A new link can be made for $70.00 on the invoice's page."));
    EXPECT_THAT(turned_off(), ElementsAre("plink_1", "plink_2"));
    EXPECT_EQ(sync().recorded, 0);
    EXPECT_EQ(balance("1050"), 96'80_cents);
    // $70.00 still owing on the second invoice, less the card payment of $100.00 that went
    // unapplied.
    EXPECT_EQ(balance("1100"), 70'00_cents - 100'00_cents);
}

TEST_F(StripeTest, WhatALinkTookIsRecordedWhenTheLinkIsLeftBehind) {
    connect();
    const std::array ids{linked_invoice(), linked_invoice(), linked_invoice()};
    // Gives the three links payments of $10.00, $20.00 and $30.00, each less than the $100.00
    // asked for, so that each amount can be told apart in the notes and the sums below.
    for (const int link : {1, 2, 3}) {
        set_sessions(link, session(fmt::format("cs_{}", link), fmt::format(R"("amount_total": {})", link * 10'00)));
    }
    using sales::InvoiceChange;
    // The $10.00 is recorded before the new price is asked for, so the new link asks for 100.00 -
    // 10.00 = $90.00. Asking first would charge the customer too much.
    const auto relinked = call<InvoiceChange>("create_payment_link", {{"id", ids[0]}});
    EXPECT_EQ(relinked.detail.invoice.balance_cents, 90'00_cents);
    EXPECT_THAT(relinked.stripe_notes, IsEmpty());
    EXPECT_THAT(last_price(), HasSubstr("&unit_amount=9000&"));
    // The void comes first and then the payment is found, so it can't be applied to the invoice.
    // There are two notes: that the amount isn't what the link asked for, and where the money
    // went.
    EXPECT_THAT(call<InvoiceChange>("void_invoice", {{"id", ids[1]}}).stripe_notes,
                ElementsAre("A Stripe payment of $20.00 was made through the payment link of invoice INV-1002, which "
                            "asked for $100.00.",
                            "Invoice INV-1002 has been voided, so a Stripe payment of $20.00 made through its link was "
                            "recorded as Bakery's unapplied payment."));
    const auto paid = call<sales::RecordedPayment>("create_customer_payment",
                                                   {{"payment", receipt("2026-03-02", {}, {{ids[2], 100'00_cents}})}});
    EXPECT_THAT(paid.stripe_notes,
                ElementsAre(StartsWith("A Stripe payment of $30.00 was made through the payment link of invoice "
                                       "INV-1003"),
                            "Invoice INV-1003 was already paid, so a Stripe payment of $30.00 made through its link "
                            "was recorded as Bakery's unapplied payment."));
    EXPECT_EQ(sync().recorded, 0);
    // Payments of 10.00 + 20.00 + 30.00, less three fees of $3.20.
    EXPECT_EQ(balance("1050"), 60'00_cents - 9'60_cents);
    // The first invoice still owes $90.00; the $20.00 and $30.00 are unapplied.
    EXPECT_EQ(balance("1100"), 90'00_cents - 50'00_cents);
    EXPECT_THAT(turned_off(), ElementsAre("plink_1", "plink_2", "plink_3"));

    // A payment through the old link while the new one is being made is found once the old one is off.
    meanwhile(new_price, {.body = R"({"id": "price_1"})"}, [&] { set_sessions(4, session("cs_4")); });
    // The $100.00 covers the $90.00 still owing on the first invoice, and the rest is left to the
    // customer.
    EXPECT_EQ(call<InvoiceChange>("create_payment_link", {{"id", ids[0]}}).detail.invoice.balance_cents, 0_cents);

    // A link that is off is followed until the fee of what it took is known.
    const auto unpriced = linked_invoice();
    // Without an intent there is no fee to look up, so the payment can't be recorded yet. Its
    // link, the sixth, is off by now but must stay followed, or the payment would be lost from
    // sight.
    set_sessions(6, session("cs_6", R"("payment_intent": null)"));
    EXPECT_THAT(call<InvoiceChange>("void_invoice", {{"id", unpriced}}).stripe_notes,
                ElementsAre("Invoice INV-1004: Stripe hasn't worked out its fee yet. Check again later."));
    set_sessions(6, session("cs_6"));
    EXPECT_EQ(sync().recorded, 1);
    EXPECT_EQ(sync().recorded, 0);
}

TEST_F(StripeTest, WhenStripeCannotSayWhatALinkTookTheUserIsToldAndItIsAskedAgain) {
    connect();
    const std::array ids{linked_invoice(), linked_invoice(), linked_invoice()};
    // Only the questions about payments fail at first; links can still be turned off. This covers
    // the case where a link is off but nobody knows what it took.
    stripe.on("GET api.stripe.com/v1/checkout/sessions", Reply{.fault = Reply::Fault::dropped});
    const auto unreachable = "Couldn't reach Stripe. Check the internet connection and try again.";

    // The old link stays, and the synchronisation still follows it.
    EXPECT_EQ(refusal("create_payment_link", {{"id", ids[0]}}), unreachable);
    EXPECT_EQ(invoice(ids[0]).invoice.stripe_link_url, "https://pay.example/1");

    const auto paid = call<sales::RecordedPayment>("create_customer_payment",
                                                   {{"payment", receipt("2026-03-02", {}, {{ids[0], 100'00_cents}})}});
    EXPECT_THAT(paid.stripe_notes,
                ElementsAre(fmt::format("The payments made through the payment link of invoice INV-1001 couldn't be "
                                        "checked: {} Some may not have been recorded yet: Check Stripe for payments "
                                        "on the invoice list asks again.",
                                        unreachable)));
    // Now turning off fails as well. The user then gets one note, about the link that is still on,
    // and not a second one about its payments.
    stripe.on(turn_off, Reply{.fault = Reply::Fault::dropped});
    EXPECT_THAT(call<sales::InvoiceChange>("void_invoice", {{"id", ids[1]}}).stripe_notes,
                ElementsAre(fmt::format("The invoice was voided, but its Stripe payment link couldn't be turned off: "
                                        "{} Turn it off in the Stripe Dashboard under Payment Links, and check there "
                                        "for payments made through it. Until it's off, Check Stripe for payments on "
                                        "the invoice list records what it takes.",
                                        unreachable)));

    // Fails before a request can be sent, since the key can't be read, and is reported like a
    // failure at Stripe.
    keyring->lock();
    EXPECT_THAT(call<sales::RecordedPayment>("create_customer_payment",
                                             {{"payment", receipt("2026-03-02", {}, {{ids[2], 100'00_cents}})}})
                    .stripe_notes,
                ElementsAre(StartsWith("The Stripe payment link of invoice INV-1003 couldn't be turned off: Locked. "
                                       "Turn it off")));

    // Once Stripe answers, what each of the three took comes in.
    keyring->on_use = [] {};
    stripe.on(turn_off, Reply{});
    for (const int link : {1, 2, 3}) {
        set_sessions(link, session(fmt::format("cs_{}", link)));
    }
    // The links of the three invoices were all still followed, though one is off, one is void and
    // one was paid while the keyring was locked. Three times $96.80 gives the $290.40 below.
    EXPECT_EQ(sync().recorded, 3);
    EXPECT_EQ(balance("1050"), 290'40_cents);
    // Two invoices were paid by hand and one is void, so nothing was owing. The three card
    // payments of $100.00 are all credit.
    EXPECT_EQ(balance("1100"), -300'00_cents);
    EXPECT_EQ(sync().recorded, 0);
}

TEST_F(StripeTest, ACardPaymentIsRecordedOnceWithItsFee) {
    connect();
    const auto id = linked_invoice();
    set_sessions(1, session("cs_1"));
    // A second check overtakes the first while that one waits.
    meanwhile(sessions_request(1), page_of(1, session("cs_1")), [&] {
        // Replaces the interruption with a plain reply first, or the check started here would
        // interrupt itself without end. That check records the payment; the outer one then
        // receives the same page and must see that it is already in the books, so it records
        // nothing.
        set_sessions(1, session("cs_1"));
        EXPECT_EQ(call("sync_stripe_payments"),
                  R"({"recorded": 1, "totalCents": 10000, "skipped": [], "unmatched": []})"_json);
    });
    EXPECT_EQ(sync().recorded, 0);
    EXPECT_EQ(sync().recorded, 0);
    const auto first = payment(invoice(id).payments.at(0).payment_id).payment;
    // Noon UTC on 10 March is already 11 March in places twelve hours ahead or more, so the date
    // may be a day off, depending on where the test runs.
    EXPECT_LE(std::abs(first.date.days_until({2026, 3, 10})), 1);
    // The customer is credited with the whole $100.00, while the fee is a cost of its own: 9680 +
    // 320 - 10000 = 0.
    EXPECT_THAT(entry(first.journal_entry_id),
                ElementsAre("Payment from Bakery (Stripe)", "1050 Stripe payment for invoice INV-1001 9680",
                            "6160 Payment processing fee 320", "1100 Bakery -10000"));

    // What the invoice doesn't need stays on the customer's account, and nothing is dated before the invoice.
    const auto next = linked_invoice(150'00_cents);
    // Zero is the first moment of 1970, long before the invoice, so the payment is dated
    // 2026-03-01 like the invoice. Of the two payments of $100.00, the first goes wholly to the
    // invoice of $150.00 and the second with $50.00.
    set_sessions(2, session("cs_2", R"("created": 0)") + "," + session("cs_3"));
    EXPECT_EQ(sync().total_cents, 200'00_cents);
    const auto paid = invoice(next);
    ASSERT_THAT(paid.payments, SizeIs(2));
    EXPECT_EQ(paid.payments[0].date, (Date{2026, 3, 1}));
    EXPECT_EQ(paid.payments[1].amount_cents, 50'00_cents);
    EXPECT_EQ(balance("1100"), -50'00_cents);

    // With every link done, the check asks Stripe only for what it holds for these books.
    const auto asked = stripe.requests().size();
    sync();
    const auto requests = stripe.requests();
    // Both links are settled, so no question about either is among the requests. The two that
    // remain look for links and payments that these books don't know of.
    ASSERT_THAT(requests, SizeIs(asked + 2));
    EXPECT_THAT(requests[asked].address, StartsWith("api.stripe.com/v1/payment_links?active=true"));
    EXPECT_THAT(requests[asked + 1].address, StartsWith("api.stripe.com/v1/payment_intents/search"));
}

TEST_F(StripeTest, WhatCannotBeRecordedYetIsLeft) {
    connect();
    linked_invoice();
    // Four sessions on one page: one not paid, which is passed over in silence, one in another
    // currency, one whose fee isn't known, and one whose fee is in another currency. The last
    // three each give a sentence, in this order.
    set_sessions(1, fmt::format("{},{},{},{}", session("cs_1", R"("payment_status": "unpaid")"),
                                session("cs_2", R"("currency": "usd")"), session("cs_3", R"("payment_intent": null)"),
                                session("cs_4", R"("payment_intent": "pi_2")")));
    set_fee("pi_2", R"({"currency": "usd", "fee": 200})");
    const auto no_fee = "Invoice INV-1001: Stripe hasn't worked out its fee yet. Check again later.";
    EXPECT_THAT(sync().skipped,
                ElementsAre("Invoice INV-1001: a payment in USD needs to be entered by hand.", no_fee,
                            "Invoice INV-1001: Stripe kept its fee on a payment of $100.00 in USD, so the payment "
                            "needs to be entered by hand."));
    EXPECT_EQ(balance("1050"), 0_cents);
    // The fee of the fourth is now in the books' currency, so the link, still followed, yields one
    // payment. With a fee of zero the whole $100.00 reaches the clearing account.
    set_fee("pi_2", R"({"currency": "cad", "fee": 0})");
    EXPECT_EQ(sync().recorded, 1);
    EXPECT_EQ(balance("1050"), 100'00_cents);
}

TEST_F(StripeTest, ABadAnswerStopsTheCheckAndKeepsEarlierInvoices) {
    connect();
    linked_invoice();
    linked_invoice();
    set_sessions(1, session("cs_1"));
    const std::vector<std::pair<std::string, std::string>> cases{
        {R"("id": 7)", unreadable},
        {R"("amount_total": 10.5)", unreadable},
        {R"("created": 9223372036854775807)", unreadable},
        {R"("payment_intent": "../refunds")", unreadable},
    };
    for (const auto& [change, sentence] : cases) {
        // The first session on this page is good, yet it isn't recorded either: the balance stays
        // at $96.80, the payment of the first link, and not twice that. A page is read to its end
        // before something from it is recorded.
        set_sessions(2, session("cs_2") + "," + session("cs_3", change));
        EXPECT_EQ(failure("sync_stripe_payments"), sentence) << change;
        EXPECT_EQ(balance("1050"), 96'80_cents);
    }
}

TEST_F(StripeTest, AReplyThatCantBeReadSaysSoAndRecordsNothing) {
    connect();
    linked_invoice();
    // The 200 nested brackets are well-formed, but too deep to be accepted. The cut-off reply ends
    // before its length is reached, and the last one holds 17 MB, just over the limit.
    const std::pair<Reply, std::string> cases[] = {
        {{.body = "Not JSON"}, "it isn't JSON"},
        {{.body = std::string(200, '[') + std::string(200, ']')}, "it isn't JSON"},
        {{.body = R"({"data": [)" + session("cs_1"), .fault = Reply::Fault::cut_short}, "it was cut off"},
        {{.body = "[]"}, "it isn't an object"},
        {{.body = R"({"data": [")" + std::string(std::size_t{17} << 20, 'x') + R"("]})"}, "it was longer than 16 MB"},
    };
    for (const auto& [reply, why] : cases) {
        stripe.on(sessions_request(1), reply);
        EXPECT_THAT(failure("sync_stripe_payments"),
                    testing::AllOf(StartsWith("Stripe's answer couldn't be read: "), HasSubstr(why)));
    }
    // Valid JSON and an object, but without a list of payments. It must not pass for an empty
    // list, which would mean that the link took nothing.
    stripe.on(sessions_request(1), Reply{.body = R"({"object": "list"})"});
    EXPECT_EQ(failure("sync_stripe_payments"),
              "Stripe's answer about the payments couldn't be read: it holds no list of them.");
    EXPECT_EQ(balance("1050"), 0_cents);
}

TEST_F(StripeTest, WhatStripeSaysOfAPaymentIsCheckedAsWhatAUserTypes) {
    connect();
    const auto owed = [&] { return call<sales::ReceivablesAging>("receivables_aging", {{"asOf", "2026-12-31"}}); };
    // The receivables report and account 1100 add up the same invoices and payments by different
    // ways, so a payment recorded on one side only shows as a difference here.
    const auto check_books = [&] {
        EXPECT_EQ(owed().total_cents, balance("1100"));
        EXPECT_EQ(owed().total_cents, owed().ledger_balance_cents);
        EXPECT_NO_THROW(call("trial_balance", {{"asOf", "2026-12-31"}}));
    };
    const std::array ids{linked_invoice(), linked_invoice(), linked_invoice(), linked_invoice(), linked_invoice()};
    set_fee("pi_5", R"({"currency": "cad", "fee": -500})");
    set_fee("pi_6", R"({"currency": "usd", "fee": 300})");
    // The largest amount that fits in 64 bits. It has to be refused with a sentence, without
    // overflowing a sum in the books.
    set_sessions(1, session("cs_1", R"("amount_total": 9223372036854775807)"));
    // A million cents is $10,000.00 for an invoice of $100.00. It can be recorded, so it is:
    // $100.00 settles the invoice and $9,900.00 stays with the customer.
    set_sessions(2, session("cs_2", R"("amount_total": 1000000)"));
    // Beside the invoice's own, one of a link that these books never made.
    set_sessions(3, session("cs_3") + "," + session("cs_other", R"("amount_total": 50000)", "plink_99"));
    set_sessions(4,
                 session("cs_4", R"("payment_intent": "pi_5")") + "," + session("cs_5", R"("payment_intent": "pi_6")"));
    // The currency is compared without regard to case, so this one counts as the books' own.
    set_sessions(5, session("cs_6", R"("currency": "CAD")"));

    const auto result = sync();
    EXPECT_THAT(result.skipped,
                ElementsAre("Invoice INV-1001 (Bakery): Stripe reported a payment of $92233720368547758.07 with "
                            "a fee of $3.20, which can't be recorded as it stands. Check the payment in the Stripe "
                            "Dashboard, and enter it by hand if it's real.",
                            "A Stripe payment of $10000.00 was made through the payment link of invoice INV-1002, "
                            "which asked for $100.00.",
                            "Invoice INV-1002 only had $100.00 left to pay, so $9900.00 of a Stripe payment of "
                            "$10000.00 made through its link was recorded as Bakery's unapplied payment.",
                            "Invoice INV-1004 (Bakery): Stripe reported a payment of $100.00 with a fee of -$5.00, "
                            "which can't be recorded as it stands. Check the payment in the Stripe Dashboard, and "
                            "enter it by hand if it's real.",
                            "Invoice INV-1004: Stripe kept its fee on a payment of $100.00 in USD, so the payment "
                            "needs to be entered by hand."));
    // The payments of the second, third and fifth invoices: 10,000.00 + 100.00 + 100.00 =
    // $10,200.00. The session of plink_99 isn't among them, nor is it mentioned.
    EXPECT_EQ(result.recorded, 3);
    EXPECT_EQ(result.total_cents, 10'200'00_cents);
    EXPECT_THAT(invoice(ids[2]).payments, SizeIs(1));
    EXPECT_EQ(invoice(ids[4]).invoice.balance_cents, 0_cents);
    EXPECT_EQ(balance("1100"), 500'00_cents - 10'200'00_cents);
    // An ordinary entry afterwards, to show that the books still take one and still add up.
    post(transfer("2026-03-20", "6100", "1010", 1'00_cents));
    check_books();
}

TEST_F(StripeTest, APaymentThatCantBeRecordedHoldsBackNoOther) {
    connect();
    const auto harbour = add_customer("Harbour Café");
    const auto early = linked_invoice();
    // Dated after the lock that is set below. Its payment is from 10 March, inside the locked
    // period, but is dated no earlier than the invoice, so it falls on 1 April and can be posted.
    // The first invoice has no such luck.
    auto later = sale("2026-04-01", 100'00_cents);
    later.customer_id = harbour;
    call("create_payment_link", {{"id", save(later)}});
    call("set_locked_through", {{"date", "2026-03-15"}});
    set_sessions(1, session("cs_1"));
    set_sessions(2, session("cs_2"));
    const auto locked = "Invoice INV-1001 (Bakery): a Stripe payment of $100.00 couldn't be recorded. The books are "
                        "locked through 2026-03-15, so nothing dated 2026-03-10 can be posted, changed or voided. To "
                        "change that period, move the lock date in Settings. It is tried again at every check for "
                        "Stripe payments.";
    // The first round records the payment of the second invoice, the next finds nothing new. The
    // locked one is named in both, since it is tried at each check.
    for (const auto recorded : {1, 0}) {
        const auto result = sync();
        EXPECT_EQ(result.recorded, recorded);
        EXPECT_THAT(result.skipped, ElementsAre(locked));
    }
    EXPECT_EQ(balance("1050"), 96'80_cents);
    EXPECT_EQ(invoice(early).invoice.balance_cents, 100'00_cents);

    // Met while its link is turned off, it is said once, for what it is, and the link is followed until it is in.
    const auto paid = call<sales::RecordedPayment>("create_customer_payment",
                                                   {{"payment", receipt("2026-03-20", {}, {{early, 100'00_cents}})}});
    EXPECT_THAT(paid.stripe_notes, ElementsAre(locked));
    EXPECT_EQ(balance("1050"), 96'80_cents);
    // Both invoices are settled: the first by hand, dated after the lock, and the second by card.
    // The locked payment isn't in the books yet.
    EXPECT_EQ(balance("1100"), 0_cents);

    const auto deposits =
        call<RowId>("create_account", {{"account", ledger::NewAccount{"1055", "Stripe Two", "asset"}}});
    // Changes where Stripe's payments go while one is still waiting. The waiting payment then uses
    // the account set at the time it is recorded, as the balance of 1055 shows at the end.
    call("save_invoice_settings",
         {{"settings", sales::InvoiceSettingsInput{"INV-", 1006, "", false, deposits, account("6160")}}});
    // The chart keeps it active while Stripe is connected, but books restored from before may have it inactive.
    EXPECT_THAT(refusal("set_account_active", {{"accountId", deposits}, {"active", false}}),
                StartsWith("1055 Stripe Two is where Stripe's payments go"));
    // Goes past the refusal just tested, to reach a state that the command doesn't allow.
    sql().execute("UPDATE accounts SET is_active = 0 WHERE id = ?1", deposits);
    call("set_locked_through", {{"date", nullptr}});
    EXPECT_THAT(
        sync().skipped,
        ElementsAre("Invoice INV-1001 (Bakery): a Stripe payment of $100.00 couldn't be recorded. The account "
                    "that Stripe's payments go to, 1055 Stripe Two, is inactive: make it active in the Chart of "
                    "Accounts, or choose another under Settings > Invoicing. It is tried again at every check "
                    "for Stripe payments."));
    call("set_account_active", {{"accountId", deposits}, {"active", true}});
    // With the period open and the account active again the payment goes in. Its invoice was paid
    // by hand in the meantime, so it becomes credit.
    EXPECT_THAT(sync().skipped, ElementsAre("Invoice INV-1001 was already paid, so a Stripe payment of $100.00 made "
                                            "through its link was recorded as Bakery's unapplied payment."));
    EXPECT_EQ(balance("1055"), 96'80_cents);
    EXPECT_EQ(balance("1100"), -100'00_cents);
    EXPECT_EQ(sync().recorded, 0);
}

TEST_F(StripeTest, ALinkThatTookTwoPaymentsSaysTheCustomerPaidMoreThanWasOwing) {
    connect();
    linked_invoice();
    // Two sessions with the same intent and fee but different ids count as two payments. The first
    // settles the invoice, and the second has nothing left to settle.
    set_sessions(1, session("cs_1") + "," + session("cs_2"));
    const auto result = sync();
    EXPECT_EQ(result.recorded, 2);
    EXPECT_THAT(result.skipped, ElementsAre("Invoice INV-1001 was already paid, so a Stripe payment of $100.00 made "
                                            "through its link was recorded as Bakery's unapplied payment."));
    EXPECT_EQ(balance("1100"), -100'00_cents);
}

TEST_F(StripeTest, APaymentToEnterByHandIsNamedByTheCheckBeforeItsLinkIsLetGo) {
    connect();
    const auto id = linked_invoice();
    set_sessions(1, session("cs_1", R"("currency": "usd")"));
    const auto by_hand = "Invoice INV-1001: a payment in USD needs to be entered by hand.";
    EXPECT_THAT(call<sales::InvoiceChange>("void_invoice", {{"id", id}}).stripe_notes, ElementsAre(by_hand));
    // The void already turned the link off, but the payment can't be recorded by the program. The
    // next check names it once more, asks again to turn the link off, which is the second plink_1
    // below, and then stops following it.
    EXPECT_THAT(sync().skipped, ElementsAre(by_hand));
    EXPECT_THAT(sync().skipped, IsEmpty());
    EXPECT_THAT(turned_off(), ElementsAre("plink_1", "plink_1"));
    EXPECT_EQ(balance("1050"), 0_cents);
}

// Each says what became of it, the check goes on past an invoice voided meanwhile, and the books stay whole.
TEST_F(StripeTest, APaymentOnAVoidedInvoiceOrAllFeeIsSaidForWhatItIs) {
    connect();
    const std::array ids{linked_invoice(), linked_invoice(), linked_invoice()};
    // The fee is the whole $100.00, which would leave nothing to deposit, so the payment is
    // reported and not recorded.
    set_fee("pi_7", R"({"currency": "cad", "fee": 10000})");
    meanwhile(sessions_request(1), page_of(1, session("cs_1")), [&] {
        // The request is sent more than once, and an invoice can be voided one time, hence the
        // condition. The function is called directly, because the command would turn the link off
        // at Stripe and so ask for these sessions itself.
        if (sql().one<bool>("SELECT voided_at IS NULL FROM invoices WHERE id = ?1", ids[0])) {
            sales::invoices::void_invoice(sql(), ids[0]);
        }
    });
    set_sessions(2, session("cs_2"));
    set_sessions(3, session("cs_3", R"("payment_intent": "pi_7")"));
    const auto all_fee = "Invoice INV-1003 (Bakery): Stripe reported a payment of $100.00 with a fee of $100.00, "
                         "which can't be recorded as it stands. Check the payment in the Stripe Dashboard, and enter "
                         "it by hand if it's real.";
    const auto result = sync();
    EXPECT_EQ(result.recorded, 2);
    EXPECT_THAT(result.skipped, Contains("Invoice INV-1001 has been voided, so a Stripe payment of $100.00 made "
                                         "through its link was recorded as Bakery's unapplied payment."));
    EXPECT_THAT(result.skipped, Contains(all_fee));
    EXPECT_EQ(invoice(ids[1]).invoice.balance_cents, 0_cents);
    // Two payments were recorded, each leaving $96.80.
    EXPECT_EQ(balance("1050"), 193'60_cents);
    EXPECT_EQ(balance("1100"), 0_cents) << "INV-1003 owing, and the voided one's payment unapplied";
    const auto owed = call<sales::ReceivablesAging>("receivables_aging", {{"asOf", "2026-12-31"}});
    EXPECT_EQ(owed.total_cents, owed.ledger_balance_cents);
}

// Whatever lowers what an invoice owes turns off its link that then asks for more, before the command answers: the
// customer can't pay it again.
TEST_F(StripeTest, EveryRouteThatLowersWhatIsOwingTurnsTheLinkOff) {
    connect();
    const auto credit_note = save(sale("2026-03-01", 100'00_cents, true));
    const auto paid_ahead = pay(receipt("2026-03-01", 30'00_cents));
    // Takes either a payment or a credit note as the source, with the other left empty.
    const auto apply = [&](std::optional<RowId> payment_id, std::optional<RowId> credit_id, RowId id, Cents amount) {
        call("apply_customer_credit",
             {{"input", sales::ApplyInput{"2026-03-02", payment_id, credit_id, {{id, amount}}}}});
    };
    const std::pair<std::string, std::function<void(RowId)>> routes[] = {
        {"void_invoice", [&](RowId id) { call("void_invoice", {{"id", id}}); }},
        {"create_customer_payment", [&](RowId id) { pay(receipt("2026-03-02", {}, {{id, 40'00_cents}})); }},
        {"apply_customer_credit of a credit note", [&](RowId id) { apply({}, credit_note, id, 100'00_cents); }},
        {"apply_customer_credit of a payment", [&](RowId id) { apply(paid_ahead, {}, id, 30'00_cents); }},
        {"create_payment_link", [&](RowId id) { call("create_payment_link", {{"id", id}}); }},
        {"sync_stripe_payments",
         [&](RowId) {
             // `links` is the number of the link just made for this route, so the payment always
             // goes through the invoice's own link.
             set_sessions(links, session(fmt::format("cs_{}", links)));
             sync();
         }},
    };
    for (const auto& [route, lower] : routes) {
        SCOPED_TRACE(route);
        const auto id = linked_invoice();
        // Remembered before the route runs, because making a new link counts `links` up, and it is
        // the old one that must be off.
        const auto link = fmt::format("plink_{}", links);
        lower(id);
        // The list grows from route to route, so it is searched for this link rather than compared
        // as a whole.
        EXPECT_THAT(turned_off(), Contains(link));
        // Being asked to turn off isn't enough: the link must also have left the table of links
        // being followed, or each later check would ask about it again.
        EXPECT_FALSE(sql().exists("SELECT 1 FROM stripe_open_links WHERE link_id = ?1", link));
    }
    EXPECT_THAT(sync().skipped, IsEmpty());
}

// A later export that holds the customer's payment settles the invoice that the first one left open. Its link is
// turned off then, as if the payment had been entered here.
TEST_F(StripeTest, AWaveImportThatSettlesAnInvoiceTurnsItsLinkOff) {
    const std::string sale_in_wave =
        "Transaction ID,Transaction Date,Transaction Description,Account Name,Account Group,Account Type,"
        "Debit Amount (Two Column Approach),Credit Amount (Two Column Approach),Customer,Vendor,Account ID\n"
        "1,2026-01-10,Invoice 1,Accounts Receivable,Asset,,80.00,,Bakery,\n"
        "1,2026-01-10,Invoice 1,Sales,Income,,,80.00,Bakery,\n";
    // Previews the file and imports the plan as it is, as a user would who changes nothing. Both
    // imports use the same path, so the second file replaces the first.
    const auto import = [&](const std::string& contents) {
        platform::replace_file(home / "accounting.csv", contents);
        const auto found = call<wave::WavePreview>("wave_preview", {{"path", (home / "accounting.csv").string()}});
        call("wave_import", {{"plan", found.plan}});
    };
    import(sale_in_wave);
    connect();
    // The import doesn't return the invoice, so it is found by its total of $80.00.
    const auto opening = sql().one<RowId>("SELECT id FROM invoices WHERE total_cents = 8000");
    call("create_payment_link", {{"id", opening}});

    import(sale_in_wave + "2,2026-02-01,Payment,Bank,Asset,Cash and Bank,80.00,,,\n"
                          "2,2026-02-01,Payment,Accounts Receivable,Asset,,,80.00,Bakery,\n");
    // The second export debits the bank with $80.00 and credits Bakery's receivable with the same,
    // exactly what the invoice owes. The link asked for $80.00 and so has to go.
    EXPECT_EQ(invoice(opening).invoice.balance_cents, 0_cents);
    EXPECT_THAT(turned_off(), ElementsAre("plink_1"));
    EXPECT_EQ(invoice(opening).invoice.stripe_link_url, std::nullopt);
    EXPECT_EQ(sync().recorded, 0);
}

// The QuickBooks import makes the accounts it doesn't use inactive, 6160 among them while no card fee was charged.
// Stripe, connected afterwards, charges its fees there, and says that it made it active again.
TEST_F(StripeTest, ConnectingMakesTheAccountsOfItsPaymentsActiveAgain) {
    // A single supplier is enough for an import, and nothing in it uses the card fee account.
    platform::replace_file(home / "vendors.csv", "Vendor,City,Terms\nacme supplies,Halifax,Net 15\n");
    const quickbooks::ImportFiles files{.vendors = (home / "vendors.csv").string()};
    const auto found = call<quickbooks::QuickBooksPreview>("quickbooks_preview", {{"files", files}});
    ASSERT_TRUE(found.plan.deactivate_unused);
    call("quickbooks_import", {{"plan", found.plan}, {"today", "2026-01-05"}});
    ASSERT_FALSE(sql().one<bool>("SELECT is_active FROM accounts WHERE number = '6160'"));

    EXPECT_THAT(connect().notes, ElementsAre("6160 Credit & Debit Card Fees, where Stripe's fees go, was inactive, so "
                                             "it has been made active again."));
    // Connecting a second time finds both accounts active, so there is nothing to tell.
    EXPECT_THAT(connect().notes, IsEmpty());
    linked_invoice();
    set_sessions(1, session("cs_1"));
    const auto checked = sync();
    EXPECT_EQ(checked.recorded, 1);
    EXPECT_THAT(checked.skipped, IsEmpty());
    EXPECT_EQ(balance("6160"), 3'20_cents);
}

// The check for payments posts to them by itself. Once Stripe is disconnected they are the user's again, and
// connecting makes them active once more.
TEST_F(StripeTest, ItsAccountsStayActiveWhileItIsConnected) {
    // Builds the arguments only; the command is run by call() or refusal(), depending on what the
    // test expects.
    const auto set_active = [&](const char* number, bool active) {
        return Arguments{{"accountId", account(number)}, {"active", active}};
    };
    connect();
    EXPECT_EQ(refusal("set_account_active", set_active("1050", false)),
              "1050 Stripe Clearing is where Stripe's payments go while Stripe is connected, so it stays active. "
              "Choose another account for them under Settings > Invoicing first, or disconnect Stripe there.");
    EXPECT_THAT(refusal("set_account_active", set_active("6160", false)),
                StartsWith("6160 Credit & Debit Card Fees is where Stripe's fees go while Stripe is connected"));
    // Only making an account inactive is refused. Setting it active when it already is goes
    // through.
    call("set_account_active", set_active("6160", true));

    call("clear_stripe_key");
    call("set_account_active", set_active("6160", false));
    connect();
    linked_invoice();
    set_sessions(1, session("cs_1"));
    EXPECT_EQ(sync().recorded, 1);
    EXPECT_EQ(balance("6160"), 3'20_cents);
}

// The link asked for the full amount and has been paid, but the books don't know it yet. The
// command finds the payment while giving up the old link, and then has nothing to make a new one
// for.
TEST_F(StripeTest, ANewLinkAskedForAfterTheOldOneWasPaidSaysThePaymentItRecorded) {
    connect();
    const auto id = linked_invoice();
    set_sessions(1, session("cs_1"));
    const auto change = call<sales::InvoiceChange>("create_payment_link", {{"id", id}});
    EXPECT_THAT(change.stripe_notes,
                ElementsAre("A Stripe payment of $100.00 made through the payment link of invoice INV-1001 has just "
                            "been recorded, so nothing is owing and no new link was made."));
    EXPECT_EQ(change.detail.invoice.balance_cents, 0_cents);
    EXPECT_EQ(links, 1) << "no new link";
    EXPECT_THAT(turned_off(), ElementsAre("plink_1"));
    EXPECT_EQ(balance("1050"), 96'80_cents);
    EXPECT_EQ(sync().recorded, 0);
}

/// Books that go back to a backup, against a Stripe that remembers everything.
class StripeAfterARestore : public StripeTest {
protected:
    // `held` is ready before this body runs, so the books talk to it from the start. The key check
    // isn't one of its answers and still gets the fixed reply.
    StripeAfterARestore() { connect(); }

    Path back_up() {
        const auto made = call<backups::BackupRecord>("back_up_company");
        return Path{made.folder} / made.file_name;
    }
    void restore(const Path& backup) {
        // Restoring writes a company file and names it; the books change only when that file is
        // opened. The key isn't connected again, since the restored books still find it.
        call("open_company",
             {{"file", call("restore_backup", as_inspected(*this, "restore_backup", backup.native()))["file"]}});
    }

    /// Every dollar that Stripe holds for these books is in them, once.
    void expect_all_held_once() {
        // Holds as long as nothing but Stripe's payments is posted to 1050. A payment left out
        // makes the balance too small, and one recorded twice makes it too large.
        EXPECT_EQ(balance("1050"), held.held_for(sql().one<std::string>("SELECT books_id FROM company_info")));
        // Compares the number of recorded payments with the number of different intents among
        // them. The same payment in the books twice would count as two against one.
        EXPECT_EQ(sql().one<std::int64_t>("SELECT count(*) FROM customer_payments WHERE stripe_session_id IS NOT NULL"),
                  sql().one<std::int64_t>("SELECT count(DISTINCT stripe_payment_intent_id) FROM customer_payments"));
    }

    StripeAccount held{stripe};
};

TEST_F(StripeAfterARestore, ALinkMadeSinceTheBackupIsTurnedOffOnceItsInvoiceIsPaidAnotherWay) {
    const auto id = save(sale("2026-03-01", 100'00_cents));
    const auto backup = back_up();
    call("create_payment_link", {{"id", id}});
    // The invoice is back without a link, while plink_1 is still on at Stripe and would take the
    // customer's money.
    restore(backup);
    EXPECT_EQ(invoice(id).invoice.stripe_link_url, std::nullopt);
    pay(receipt("2026-03-05", {}, {{id, 100'00_cents}}));

    // Finds the link by asking Stripe for its active ones, whose metadata names these books and
    // this invoice. Nothing is owing any more, so the link is turned off, and the customer's
    // attempt to pay then fails.
    EXPECT_EQ(sync().recorded, 0);
    EXPECT_FALSE(held.is_active("plink_1"));
    EXPECT_FALSE(held.pay("plink_1"));
    expect_all_held_once();
}

TEST_F(StripeAfterARestore, ALinkMadeSinceTheBackupIsTheInvoicesAgainAndWhatItTakesIsRecorded) {
    const auto id = save(sale("2026-03-01", 100'00_cents));
    const auto backup = back_up();
    call("create_payment_link", {{"id", id}});
    restore(backup);

    // The invoice still owes what the forgotten link asks for, so the check puts the link back on
    // it instead of turning it off. A payment through it is then recorded in the usual way.
    EXPECT_EQ(sync().recorded, 0);
    EXPECT_EQ(invoice(id).invoice.stripe_link_url, "https://pay.example/plink_1") << "printed again";
    ASSERT_TRUE(held.pay("plink_1"));
    const auto checked = sync();
    EXPECT_EQ(checked.recorded, 1);
    EXPECT_THAT(checked.unmatched, IsEmpty());
    EXPECT_EQ(invoice(id).invoice.balance_cents, 0_cents);
    EXPECT_EQ(balance("6160"), 3'00_cents);
    expect_all_held_once();
    EXPECT_EQ(sync().recorded, 0);
}

// However often the books go back past a payment's record, it comes in again once, by Stripe's own id.
TEST_F(StripeAfterARestore, APaymentThatABackupGoesBackPastIsRecordedAgainOnce) {
    const auto id = save(sale("2026-03-01", 100'00_cents));
    const auto backup = back_up();
    call("create_payment_link", {{"id", id}});
    ASSERT_TRUE(held.pay("plink_1"));
    EXPECT_EQ(sync().recorded, 1);
    EXPECT_FALSE(held.is_active("plink_1")) << "done with once it took its payment";

    for (int time = 0; time < 2; ++time) {
        // The restored books know neither the link nor the payment, and the link is off, so it
        // isn't among the active ones. The payment can be found only by the search for these
        // books' id, and a second check must recognise it.
        restore(backup);
        EXPECT_EQ(balance("1050"), 0_cents);
        EXPECT_EQ(sync().recorded, 1);
        EXPECT_EQ(invoice(id).invoice.balance_cents, 0_cents);
        EXPECT_EQ(sync().recorded, 0);
        expect_all_held_once();
    }
}

// After the restore the same id and number went to another customer's invoice, which the link was never for.
TEST_F(StripeAfterARestore, APaymentForAnInvoiceTheBooksDontHoldWaitsToBeRecordedByHand) {
    // Taken before the invoice exists, so the restored books give its number, INV-1001, to the
    // next invoice they save. The customer Bakery is older than the backup and stays.
    const auto backup = back_up();
    call("create_payment_link", {{"id", save(sale("2026-03-01", 100'00_cents))}});
    const auto paid = held.pay("plink_1");
    ASSERT_TRUE(paid);
    restore(backup);
    auto other = sale("2026-03-02", 40'00_cents);
    other.customer_id = add_customer("Harbour Café");
    const auto id = save(other);

    const auto checked = sync();
    EXPECT_EQ(checked.recorded, 0);
    EXPECT_FALSE(held.is_active("plink_1"));
    // The number alone would match the new invoice, but the payment names Bakery and the invoice
    // is Harbour Café's. The payment is listed with what Stripe knows of it, and the invoice still
    // owes its $40.00.
    ASSERT_THAT(checked.unmatched, SizeIs(1));
    const auto& waiting = checked.unmatched[0];
    EXPECT_EQ(waiting.payment_id, "pi_1");
    EXPECT_EQ(waiting.amount_cents, 100'00_cents);
    EXPECT_EQ(waiting.invoice_number, "INV-1001");
    EXPECT_EQ(waiting.customer_name, "Bakery");
    EXPECT_EQ(waiting.customer_id, bakery);
    EXPECT_EQ(invoice(id).invoice.balance_cents, 40'00_cents);
    EXPECT_EQ(sync().unmatched.size(), 1U) << "never dropped";

    // The id goes into an address at Stripe, so one with a path in it is refused before it is
    // used.
    EXPECT_EQ(refusal("record_stripe_payment", {{"paymentId", "pi_1/../refunds"}, {"customerId", bakery}}),
              "That isn't a payment of Stripe's.");
    // The user names the customer, and the amount, fee and invoice number come from Stripe. The
    // entry looks like one made by the check: 9700 + 300 - 10000 = 0.
    const auto recorded = call<RowId>("record_stripe_payment", {{"paymentId", "pi_1"}, {"customerId", bakery}});
    EXPECT_THAT(entry(payment(recorded).payment.journal_entry_id),
                ElementsAre("Payment from Bakery (Stripe)", "1050 Stripe payment for invoice INV-1001 9700",
                            "6160 Payment processing fee 300", "1100 Bakery -10000"));
    EXPECT_EQ(refusal("record_stripe_payment", {{"paymentId", "pi_1"}, {"customerId", bakery}}),
              "This Stripe payment has already been recorded.");
    EXPECT_THAT(sync().unmatched, IsEmpty());
    expect_all_held_once();
}

// The backup's link was replaced after it, and Stripe shows its page as paid: the invoice prints the link that takes
// the payment instead.
TEST_F(StripeAfterARestore, AnInvoicePrintsOnlyALinkThatStripeStillHasOn) {
    const auto id = save(sale("2026-03-01", 100'00_cents));
    call("create_payment_link", {{"id", id}});
    const auto backup = back_up();
    // Replaces plink_1 after the backup, which turns it off. The restored books therefore list a
    // link that no longer takes payments, while Stripe has plink_2 on for the same invoice.
    call("create_payment_link", {{"id", id}});
    restore(backup);
    EXPECT_FALSE(held.is_active("plink_1"));

    EXPECT_EQ(sync().recorded, 0);
    EXPECT_EQ(invoice(id).invoice.stripe_link_url, "https://pay.example/plink_2");
    ASSERT_TRUE(held.pay("plink_2"));
    EXPECT_EQ(sync().recorded, 1);
    // Once the payment has settled the invoice, its link has nothing left to ask for and leaves
    // the invoice.
    EXPECT_EQ(invoice(id).invoice.stripe_link_url, std::nullopt);
    expect_all_held_once();
}

TEST_F(StripeAfterARestore, ADemoResetKeepsWhatStripeHoldsForTheDemo) {
    call("open_demo");
    // The fixture connected the first company; the demo is a different set of books and needs a
    // key of its own, which has to be a test key.
    call("set_stripe_key", {{"key", test_key}});
    // The latest invoice that can have a link: posted, not a credit and not void. The next line
    // makes sure that it also owes something.
    const auto id = sql().one<RowId>(
        "SELECT id FROM invoices WHERE status = 'posted' AND NOT is_credit AND voided_at IS NULL ORDER BY id DESC LIMIT 1");
    ASSERT_TRUE(invoice(id).invoice.balance_cents.is_positive());
    call("create_payment_link", {{"id", id}});
    // The demo goes back to how it started, without the link, but it keeps its books id and the
    // invoice its own id. The metadata at Stripe therefore still leads to the right invoice.
    call("reset_demo");
    ASSERT_TRUE(held.pay("plink_1"));

    EXPECT_EQ(sync().recorded, 1);
    EXPECT_EQ(invoice(id).invoice.balance_cents, 0_cents);
    expect_all_held_once();
}

} // namespace
} // namespace quorin::test
