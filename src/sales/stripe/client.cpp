/*
 * Sends requests to Stripe and turns the answers into JSON or into a sentence for the user. Every
 * request goes through `answer`, which checks the key and adds the headers; `body_of` then accepts
 * only a 200 with a JSON object. `find` and `deactivate_link` look at the status themselves first,
 * because to them a 404 is a result and not an error. The checks on tokens and addresses are
 * shared with the code that reads ids from Stripe's answers.
 */
#include "sales/stripe/client.h"

#include "base/error.h"
#include "base/text.h"
#include "formats/secret_spellings.h"

#include <boost/algorithm/string/replace.hpp>

#include <algorithm>

namespace quorin::sales::stripe {
namespace {

constexpr std::string_view base_address = "https://api.stripe.com/v1";
constexpr auto api_version = "2024-06-20";
constexpr auto key_refused = "Stripe didn't accept the key. Check it under Settings > Invoicing.";

// Fields are joined in the order given, so {"a", "x y"} and {"b", "1"} become `a=x+y&b=1`. The
// swap to plus signs has to follow the encoding: done earlier, the plus signs would themselves be
// encoded.
std::string form_encode(const FormFields& fields) {
    std::string form;
    for (const auto& [name, value] : fields) {
        form += fmt::format("{}{}={}", form.empty() ? "" : "&", platform::percent_encode(name),
                            platform::percent_encode(value));
    }
    return boost::replace_all_copy(form, "%20", "+");
}

// The key is blanked out of Stripe's message before any branch can quote it. Statuses with a known
// cause come first and get a fixed sentence or advice; the rest fall through to Stripe's own
// words, or to the bare status where it gave none.
std::string error_message(const platform::Answer& answer, const std::string& key) {
    const auto* message = answer.body["error"]["message"].string();
    // Shown in our sentence as text, whatever Stripe's message holds.
    const auto said = message != nullptr ? text::shown_in_a_sentence(formats::blank_out(*message, key)) : "";
    if (answer.status == 401) {
        return key_refused;
    }
    if (answer.status == 403) {
        return fmt::format("The Stripe key isn't allowed to do this. If it's a restricted key, give it the permissions "
                           "listed under Settings > Invoicing. ({})",
                           said);
    }
    if (answer.status == 429) {
        return "Stripe is busy. Wait a minute and try again.";
    }
    if (answer.status >= 500 && answer.status <= 599) {
        return "Stripe's service is unavailable. Try again in a few minutes.";
    }
    if (said.empty()) {
        // Such as a redirect, or a page of a proxy's.
        return fmt::format("Stripe answered {} without saying why. Try again in a few minutes.", answer.status);
    }
    return fmt::format("Stripe said: {}", said);
}

} // namespace

bool is_token(std::string_view text) {
    const auto is_allowed = [](char c) { return text::is_ascii_letter(c) || text::is_digit(c) || c == '_'; };
    return !text.empty() && std::ranges::all_of(text, is_allowed);
}

bool is_payment_address(std::string_view address) {
    constexpr std::size_t longest_address = 2048;
    constexpr std::string_view scheme = "https://";
    const auto is_address_character = [](char c) { return c > ' ' && c < 0x7f && c != '"' && c != '<' && c != '>'; };
    return address.starts_with(scheme) && address.size() > scheme.size() && address.size() <= longest_address &&
           std::ranges::all_of(address, is_address_character) && address[scheme.size()] != '/';
}

std::string checked_link_id(const std::string& link_id) {
    require(is_token(link_id), "A payment link in these books isn't one that Stripe made.");
    return link_id;
}

json::Value Client::get(std::string_view path) const {
    return send(path, std::nullopt);
}

json::Value Client::post_form(std::string_view path, const FormFields& fields) const {
    return send(path, form_encode(fields));
}

// The 404 has to be caught before `body_of`, which would throw on it. Any other failure still
// throws, so an empty result never stands for a refused key or a busy service.
std::optional<json::Value> Client::find(std::string_view path) const {
    auto answered = answer(path, std::nullopt);
    if (answered.status == 404) {
        return std::nullopt;
    }
    return body_of(std::move(answered));
}

bool Client::deactivate_link(const std::string& link_id) const {
    const auto answered = answer("/payment_links/" + checked_link_id(link_id), form_encode({{"active", "false"}}));
    if (answered.status == 404) {
        return false;
    }
    // Only the status counts here. The body of a 200 isn't read, so a link that was turned off is
    // reported so even if the answer's text couldn't be parsed.
    require(answered.status == 200, "{}", error_message(answered, key_));
    return true;
}

json::Value Client::send(std::string_view path, std::optional<std::string> form) const {
    return body_of(answer(path, std::move(form)));
}

json::Value Client::body_of(platform::Answer answered) const {
    // The status is judged before the body, so an error page that isn't JSON is reported by its
    // status and not as an unreadable answer.
    if (answered.status != 200) {
        throw AppError::message(error_message(answered, key_));
    }
    // An answer that can't be read says nothing, and mustn't pass for one that says there is nothing.
    require(answered.body.object() != nullptr, "Stripe's answer couldn't be read: {}. Try again in a few minutes.",
            answered.body.is_null() ? answered.unread : "it isn't an object");
    return std::move(answered.body);
}

platform::Answer Client::answer(std::string_view path, std::optional<std::string> form) const {
    // A key that came in a company file has had no check of its form.
    require(is_token(key_), key_refused);
    platform::http::Request request{
        .url = fmt::format("{}{}", base_address, path),
        .headers = {{"Authorization", "Bearer " + key_}, {"Stripe-Version", api_version}},
        .body = std::move(form),
        // A page of a hundred payments is well under a megabyte.
        .largest_body = std::size_t{16} << 20,
    };
    // The content type goes only with a form. `get` and `find` pass none, while `post_form` passes
    // a string even when it has no fields.
    if (request.body) {
        request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    }
    return services_.send_and_read(std::move(request), "Stripe");
}

} // namespace quorin::sales::stripe
