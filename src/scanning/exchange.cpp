/*
 * Sends requests to the service that an Access names and turns its replies into values or
 * exceptions. Both verify_key and read_invoice go through ask, which adds the key's headers,
 * blanks the key out of the reply and throws unless the status is 200. What differs from service
 * to service sits behind Client. The one static here is a constant table of clients.
 */
#include "scanning/exchange.h"

#include "base/json_codec.h"
#include "base/text.h"
#include "formats/secret_spellings.h"

namespace quorin::scanning {
namespace {

// The enumerator's value is the index, so the array must keep the order of Provider. A value past
// its end makes at() throw.
const Client& client_of(Provider provider) {
    static const std::array clients{&claude::client, &openai::client, &gemini::client};
    return *clients.at(static_cast<std::size_t>(provider));
}

// Percent-encoding leaves dots alone, so "." and ".." have to be refused before the URL is put
// together, or they would act as steps in the path.
std::string model_url(const Access& access) {
    check_model_name(access.model);
    return fmt::format("{}/{}", client_of(access.provider).models_url, platform::percent_encode(access.model));
}

/// A service may quote the key that it was sent, and parts of its answer are shown to the user.
json::Value without_key(const json::Value& value, const formats::SecretSpellings& key) {
    if (const auto* text = value.string()) {
        return key.blank_out(*text);
    }
    if (const auto* items = value.array()) {
        json::Array cleaned;
        for (const auto& item : *items) {
            cleaned.push_back(without_key(item, key));
        }
        return cleaned;
    }
    if (const auto* members = value.object()) {
        json::Object cleaned;
        for (const auto& member : *members) {
            cleaned.push_back({member.key, without_key(member.value, key)});
        }
        return cleaned;
    }
    return value;
}

/// The body of a successful answer.
json::Value ask(const platform::Services& services, const Access& access, platform::http::Request request) {
    const auto& client = client_of(access.provider);
    const auto key_headers = client.key_headers(access.key);
    request.headers.insert(request.headers.begin(), key_headers.begin(), key_headers.end());
    const auto answer = services.send_and_read(std::move(request), definition(access.provider).name);
    // Blanked out before anything reads the body, because error_message may put the service's own
    // words into the exception.
    auto body = without_key(answer.body, formats::SecretSpellings{access.key});
    if (answer.status != 200) {
        throw AppError::message(client.error_message(answer.status, body["error"]));
    }
    return body;
}

} // namespace

void check_model_name(std::string_view model) {
    require(!text::has_white_space(model) && model.find_first_of("/?") == std::string_view::npos && model != "." &&
                model != "..",
            "Enter the model's name exactly, without spaces.");
}

// Succeeds by not throwing: the reply itself is dropped.
void verify_key(const platform::Services& services, const Access& access) {
    ask(services, access, {.url = model_url(access)});
}

Reading read_invoice(const platform::Services& services, const Access& access, const Attachment& invoice,
                     const ScanContext& context) {
    const auto& client = client_of(access.provider);
    auto [url, headers, body] =
        client.build_request({access.model, model_url(access), invoice, company_context(context)});
    headers.emplace_back("content-type", "application/json");
    const auto answer = ask(services, access, {.url = url, .headers = headers, .body = json::to_text(body)});

    const auto name = definition(access.provider).name;
    auto [text, usage] = client.parse_response(answer, access.model);
    // Gemini's and OpenAI's parse_response leave the provider out of the usage.
    usage.provider = name;
    return {parse_answer(text, name), usage};
}

} // namespace quorin::scanning
