// The one way to Stripe's API. A request waits for its answer, so none is made under the lock on the books.
#pragma once

#include "platform/services.h"

namespace quorin::sales::stripe {

/// Names and values, in the order in which they are sent.
using FormFields = std::vector<std::pair<std::string_view, std::string>>;

/// Made of ASCII letters, digits and underscores, as Stripe's ids and keys are. Nothing else goes into a path or a
/// header, where it could change the request.
bool is_token(std::string_view text);
/// A one-line https address of a sane length, as a payment link of Stripe's is, with nothing in it that could run.
bool is_payment_address(std::string_view address);

/// A link's id as the company file has it, once it is known to be fit for a path.
std::string checked_link_id(const std::string& link_id);

class Client {
public:
    Client(const platform::Services& services, std::string key) : services_(services), key_(std::move(key)) {}

    // Each returns the body of a 200 answer, and turns any other into a sentence for the user.
    json::Value get(std::string_view path) const;
    json::Value post_form(std::string_view path, const FormFields& fields) const;
    /// As `get`, with nothing where Stripe has no such thing for this key.
    std::optional<json::Value> find(std::string_view path) const;

    /// False when Stripe has no such link for this key: it was made with another account, or in the other mode.
    bool deactivate_link(const std::string& link_id) const;

private:
    json::Value send(std::string_view path, std::optional<std::string> form) const;
    json::Value body_of(platform::Answer answered) const;
    platform::Answer answer(std::string_view path, std::optional<std::string> form) const;

    const platform::Services& services_;
    std::string key_;
};

} // namespace quorin::sales::stripe
