// OpenAI's Responses API.
#include "scanning/client.h"
#include "scanning/prompt.h"

#include <algorithm>

namespace quorin::scanning::openai {
namespace {

using json::Array;
using json::Object;

/// OpenAI's strict mode wants a value that may be null written as a pair of types.
json::Value convert_schema(const json::Value& schema) {
    // For an optional, the inner schema's members replace the anyOf, and null joins its type:
    // {"anyOf": [{"type": "string"}, {"type": "null"}]} becomes {"type": ["string", "null"]}. This
    // needs the inner schema to have a "type", which schema_of gives everything but an optional.
    const auto* inner = nullable_inner(schema);
    const auto* members = (inner != nullptr ? *inner : schema).object();
    // Ends the recursion: strings, flags and the array of required names are kept as they are.
    if (members == nullptr) {
        return schema;
    }
    auto converted = *members;
    for (auto& [key, value] : converted) {
        value = inner != nullptr && key == "type" ? Array{value, "null"} : convert_schema(value);
    }
    return converted;
}

Headers key_headers(const std::string& key) {
    return {{"authorization", "Bearer " + key}};
}

ScanRequest build_request(const Question& question) {
    const auto& invoice = question.invoice;
    const auto data_url = fmt::format("data:{};base64,{}", invoice.media_type, invoice.data_base64);
    // A PDF and an image travel as different kinds of part, though both carry the same data URL.
    // Only the PDF's part has a file name.
    const auto file = question.is_pdf()
                          ? Object{{"file_data", data_url}, {"filename", invoice.file_name}, {"type", "input_file"}}
                          : Object{{"detail", "high"}, {"image_url", data_url}, {"type", "input_image"}};
    const Object message{{"content", Array{file, Object{{"text", user_text}, {"type", "input_text"}}}},
                         {"role", "user"}};
    // Strict mode accepts only a schema whose objects require every property and forbid others;
    // schema_of writes them so.
    const Object format{{"name", "invoice"},
                        {"schema", convert_schema(extraction_schema())},
                        {"strict", true},
                        {"type", "json_schema"}};
    // The address is the same for every model, so the model is named in the body and
    // question.model_url isn't needed. With "store" false, OpenAI is asked not to keep the
    // response for later retrieval.
    return {"https://api.openai.com/v1/responses",
            {},
            Object{{"input", Array{message}},
                   {"instructions", instructions(question.company_context)},
                   {"max_output_tokens", most_output_tokens},
                   {"model", question.model},
                   {"store", false},
                   {"text", Object{{"format", format}}}}};
}

std::string text_of_message(const json::Value& message) {
    std::string text;
    for (const auto& part : items_of(message["content"])) {
        // A refusal arrives as a part of an otherwise ordinary message, so the answer's status
        // alone doesn't reveal it.
        if (part["type"] == "refusal") {
            refuse_as_declined(Provider::openai);
        }
        if (part["type"] == "output_text") {
            text += text_of(part["text"]);
        }
    }
    return text;
}

ScanResponse parse_response(const json::Value& answer, const std::string& model) {
    if (answer["status"] == "incomplete") {
        if (answer["incomplete_details"]["reason"] == "max_output_tokens") {
            refuse_as_too_long();
        }
        // Any other reason for stopping early, such as the content filter, counts as declined.
        refuse_as_declined(Provider::openai);
    }
    std::string text;
    for (const auto& item : items_of(answer["output"])) {
        // The output may also hold items of other types, such as reasoning, which are no part of
        // the JSON.
        if (item["type"] == "message") {
            text += text_of_message(item);
        }
    }

    // The input count includes the cached tokens, so 3000 with 1000 cached is recorded as 2000 and
    // 1000. The output count already includes reasoning tokens, so unlike Gemini's it needs
    // nothing added.
    const auto& counts = answer["usage"];
    const auto cached = token_count(counts["input_tokens_details"]["cached_tokens"]);
    return {text,
            {.model = text_of(answer["model"], model),
             .input_tokens = std::max<std::int64_t>(token_count(counts["input_tokens"]) - cached, 0),
             .output_tokens = token_count(counts["output_tokens"]),
             .cache_read_tokens = cached}};
}

// An exhausted quota shares status 429 with a passing rate limit, so the code is looked at before
// the status: waiting helps with the one but not with the other.
std::string error_message(int status, const json::Value& error) {
    return error["code"] == "insufficient_quota"
               ? "The OpenAI account is out of credit. Add credit at platform.openai.com, then try again."
               : status_message(Provider::openai, status, text_of(error["message"]));
}

} // namespace

const Client client{"https://api.openai.com/v1/models", key_headers, build_request, parse_response, error_message};

} // namespace quorin::scanning::openai
