// What happens when the page calls window.print().
#pragma once

#include "platform/target.h"

#include <webkit2/webkit2.h>

#include <functional>
#include <optional>

namespace quorin::shell {

/// Refuses, in a sentence, a file that a print would write, or gives the file to write through.
using PrintedFileCheck = std::function<platform::ChosenFile(const Path& file)>;

/// Has it open the print dialog, set to Letter paper, with "Print to File" suggesting a name from the document, in the
/// Documents folder where there is one. Whatever the dialog would write is checked before anything is printed, and
/// a refusal is shown over the dialog, which then stays open for another choice. A file is written only once the
/// print is whole, and a print that fails says so, "Not printed", over the window.
void set_up_printing(WebKitWebView* view, const std::optional<Path>& documents, PrintedFileCheck check);

/// For tests, since WebKit ignores window.print() under automation: has it open the same dialog, or, given a folder,
/// write a PDF there without asking, under the name the dialog suggests. The file passes the same check.
void print_under_automation(WebKitWebView* view, const std::optional<Path>& folder);

} // namespace quorin::shell
