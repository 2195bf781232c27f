// The demo company: a clothing store in Halifax, with three months of books that end on the day it is made.
#pragma once

#include "base/date.h"
#include "db/connection.h"
#include "platform/files.h"

namespace quorin::demo {

inline const std::string file_name = "demo.sqlite";

/// What a reset keeps of the demo it replaces. The new demo is the same books set back, so what Stripe holds for them
/// is still found by their id, and Stripe stays connected to them.
struct Kept {
    std::optional<std::string> books_id;
    bool stripe_connected = false;
};
Kept kept_by_a_reset(db::Connection& books);

/// Fills a new company file. Every record goes through its ordinary operation, so it obeys the user's own rules.
void create_demo(const Path& path, Date today, const Kept& kept = {});

/// False also for a file that can't be read. A real company named "Demo" has the demo's file name.
bool is_demo_file(const Path& path);

} // namespace quorin::demo
