// What happens when the page calls window.print().
#pragma once

#include "platform/files.h"

#include <webkit2/webkit2.h>

#include <optional>

namespace quorin::shell {

/// Has it open the print dialog, set to Letter paper, with "Print to File" suggesting a name from the document, in the
/// Documents folder where there is one.
void set_up_printing(WebKitWebView* view, const std::optional<Path>& documents);

/// For tests: has it write a PDF into this folder instead, without asking, under the name the dialog suggests.
void print_to_folder(WebKitWebView* view, const Path& folder);

} // namespace quorin::shell
