// What differs between the providers: the shapes of their requests and of their replies.
#pragma once

#include "payables/attachments.h"
#include "scanning/context.h"
#include "scanning/extraction.h"
#include "scanning/providers.h"

#include <span>

namespace quorin::scanning {

using payables::bills::Attachment;
using Headers = std::vector<std::pair<std::string, std::string>>;

struct ScanUsage {
    std::string provider;
    std::string model; ///< The one that answered, which may not be the one that was asked.
    std::int64_t input_tokens;
    std::int64_t output_tokens;
    std::int64_t cache_read_tokens;
    std::optional<Cents> estimated_cost_cents; ///< In US dollars, for a model whose price is known.
};
QUORIN_RECORD(ScanUsage, provider, model, input_tokens, output_tokens, cache_read_tokens, estimated_cost_cents)

struct Reading {
    Extraction extraction;
    ScanUsage usage;
};

struct Question {
    std::string model;
    std::string model_url;
    const Attachment& invoice;
    std::string company_context;

    bool is_pdf() const { return invoice.media_type == "application/pdf"; }
};

struct ScanRequest {
    std::string url;
    Headers headers;
    json::Value body; ///< The members of each object are in ascending order.
};

struct ScanResponse {
    std::string text;
    ScanUsage usage;
};

struct Client {
    std::string_view models_url;
    Headers (*key_headers)(const std::string& key);
    ScanRequest (*build_request)(const Question& question);
    /// Refuses an answer that was cut off or declined.
    ScanResponse (*parse_response)(const json::Value& answer, const std::string& model);
    /// `error` is the member of that name in the answer's body.
    std::string (*error_message)(int status, const json::Value& error);
};

namespace claude {
extern const Client client;
}
namespace gemini {
extern const Client client;
}
namespace openai {
extern const Client client;
}

inline constexpr int most_output_tokens = 16'000;

// Nothing in an answer can be counted on to be there, or to be of its usual type.
std::string text_of(const json::Value& value, const std::string& otherwise = "");
std::span<const json::Value> items_of(const json::Value& value);
std::int64_t token_count(const json::Value& value);

[[noreturn]] void refuse_as_too_long();
[[noreturn]] void refuse_as_declined(Provider provider);
std::string status_message(Provider provider, int status, std::string_view detail);

} // namespace quorin::scanning
