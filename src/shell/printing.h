// What happens when the page calls window.print().
#pragma once

#include "platform/files.h"

#include <webkit2/webkit2.h>

namespace quorin::shell {

/// Has it open the print dialog, set to Letter paper.
void set_up_printing(WebKitWebView* view);

/// For tests: has it write this file instead, without asking.
void print_to_file(WebKitWebView* view, const Path& pdf);

} // namespace quorin::shell
