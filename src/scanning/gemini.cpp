// Google's Gemini API.
#include "base/text.h"
#include "scanning/client.h"
#include "scanning/prompt.h"

#include <algorithm>

namespace quorin::scanning::gemini {
namespace {

using json::Array;
using json::Object;

/// Gemini's dialect of JSON Schema: types in capitals, a flag for null, and the order of the properties spelled out.
Object convert_schema(const json::Value& schema) {
    // The flag is appended last and would stand after "type", so the members are sorted again: an
    // optional string becomes {"nullable": true, "type": "STRING"}.
    if (const auto* inner = nullable_inner(schema)) {
        auto converted = convert_schema(*inner);
        converted.push_back({"nullable", true});
        return sorted(converted);
    }
    Object converted;
    for (const auto& [key, value] : *schema.object()) {
        if (key == "type") {
            // The value is always a single string here, since schema_of writes an optional as
            // anyOf, which is unwrapped above.
            converted.push_back({key, text::to_upper(*value.string())});
        } else if (key == "items") {
            converted.push_back({key, convert_schema(value)});
        } else if (key == "properties") {
            // The members of "properties" are field names, not schema keywords, so only their
            // values are converted. Passing the whole object to convert_schema would drop or
            // rewrite a field that happened to share a keyword's name.
            auto properties = *value.object();
            for (auto& property : properties) {
                property.value = convert_schema(property.value);
            }
            converted.push_back({key, properties});
            // The properties are sorted by key, so the record's own order survives only in
            // "required". Pushed right here, the new member also keeps the object sorted:
            // "properties", "propertyOrdering", "required", "type".
            converted.push_back({"propertyOrdering", schema["required"]});
        } else if (key != "additionalProperties") {
            converted.push_back({key, value});
        }
    }
    return converted;
}

Headers key_headers(const std::string& key) {
    return {{"x-goog-api-key", key}};
}

ScanRequest build_request(const Question& question) {
    const Object file{
        {"inlineData", Object{{"data", question.invoice.data_base64}, {"mimeType", question.invoice.media_type}}}};
    const Object message{{"parts", Array{file, Object{{"text", user_text}}}}, {"role", "user"}};
    const Object instruction{{"text", instructions(question.company_context)}};
    // The model is part of the URL, so the body doesn't name it. No headers are given, as ask and
    // read_invoice add the key and the content type.
    return {question.model_url + ":generateContent",
            {},
            Object{{"contents", Array{message}},
                   {"generationConfig", Object{{"maxOutputTokens", most_output_tokens},
                                               {"responseMimeType", "application/json"},
                                               {"responseSchema", convert_schema(extraction_schema())}}},
                   {"systemInstruction", Object{{"parts", Array{instruction}}}}}};
}

// Checks for a blocked prompt first, then for how the candidate ended, and only then collects the
// text, so a partial answer doesn't get as far as parse_answer.
ScanResponse parse_response(const json::Value& answer, const std::string& model) {
    if (answer["promptFeedback"]["blockReason"].string() != nullptr) {
        refuse_as_declined(Provider::gemini);
    }
    const auto& candidate = answer["candidates"][0];
    const auto finish_reason = text_of(candidate["finishReason"], "STOP");
    // Has to precede the general test below, which would report an answer cut off at the limit as
    // declined.
    if (finish_reason == "MAX_TOKENS") {
        refuse_as_too_long();
    }
    if (finish_reason != "STOP") {
        refuse_as_declined(Provider::gemini);
    }
    std::string text;
    for (const auto& part : items_of(candidate["content"]["parts"])) {
        // Parts marked as thoughts are the model's reasoning; joined to the rest, they would spoil
        // the JSON. A part without the mark counts as text.
        if (part["thought"] != true) {
            text += text_of(part["text"]);
        }
    }

    // The prompt's count includes the cached tokens, so they are taken off to avoid counting them
    // twice: 5000 with 4000 cached gives 1000 input and 4000 cache-read tokens. The floor of 0
    // covers a cached count above the prompt's. Thought tokens are counted apart from the
    // candidate's and are added to the output.
    const auto& counts = answer["usageMetadata"];
    const auto cached = token_count(counts["cachedContentTokenCount"]);
    return {text,
            {.model = text_of(answer["modelVersion"], model),
             .input_tokens = std::max<std::int64_t>(token_count(counts["promptTokenCount"]) - cached, 0),
             .output_tokens = token_count(counts["candidatesTokenCount"]) + token_count(counts["thoughtsTokenCount"]),
             .cache_read_tokens = cached}};
}

std::string error_message(int status, const json::Value& error) {
    const auto detail = text_of(error["message"]);
    // Gemini answers a wrong key with 400.
    const bool is_wrong_key =
        detail.find("API key not valid") != std::string::npos || detail.find("API_KEY_INVALID") != std::string::npos;
    // Passed on as 401, so that status_message words it as it would for any service that reports a
    // refused key by status.
    return status_message(Provider::gemini, is_wrong_key ? 401 : status, detail);
}

} // namespace

const Client client{"https://generativelanguage.googleapis.com/v1beta/models", key_headers, build_request,
                    parse_response, error_message};

} // namespace quorin::scanning::gemini
