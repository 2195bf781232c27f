// What the demo company refuses: bringing real books in, sending its own out, and taking real payments.
#pragma once

#include "db/connection.h"

namespace quorin::companies {

bool is_demo(db::Connection& books);

/// `operation` opens the sentence: "Importing from Wave".
void refuse_in_demo(db::Connection& books, std::string_view operation);

bool is_stripe_test_key(std::string_view key);
void check_stripe_key(db::Connection& books, std::string_view key);

} // namespace quorin::companies
