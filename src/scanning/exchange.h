// Asking a provider, which takes up to minutes. Whatever it answers ends as a result or as a sentence for the user.
#pragma once

#include "platform/services.h"
#include "scanning/client.h"

namespace quorin::scanning {

struct Access {
    Provider provider;
    std::string key;
    std::string model;
};

/// Refuses a name that is not one segment of a path.
void check_model_name(std::string_view model);

/// Refuses unless the provider accepts the key and knows the model. It costs nothing.
void verify_key(const platform::Services& services, const Access& access);

Reading read_invoice(const platform::Services& services, const Access& access, const Attachment& invoice,
                     const ScanContext& context);

} // namespace quorin::scanning
