// The web view: it shows the embedded front end, and never anything else.
#pragma once

#include "platform/files.h"

#include <webkit2/webkit2.h>

namespace quorin::shell {

inline constexpr const char* page_root = "app://localhost/";

/// `storage` keeps the page's small preferences. With `automated`, a WebDriver server may take the view over.
WebKitWebView* create_web_view(const Path& storage, bool automated);

/// Runs the script before each page of the top frame, and in no frame inside it.
void run_in_top_frame(WebKitWebView* view, const std::string& source);

} // namespace quorin::shell
