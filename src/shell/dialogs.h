// The desktop's own dialogs. Each runs on the main thread, and returns when the user has answered.
#pragma once

#include "base/json.h"
#include "base/record.h"

#include <gtk/gtk.h>

namespace quorin::shell {

struct FileFilter {
    std::string name;
    std::vector<std::string> extensions; ///< Without the point.
};
QUORIN_RECORD(FileFilter, name, extensions)

struct FileDialogOptions {
    std::string title;
    std::optional<std::string> default_path;
    bool directory;
    std::vector<FileFilter> filters;
};
QUORIN_RECORD(FileDialogOptions, title, default_path, directory, filters)
QUORIN_DEFAULTED(FileDialogOptions, title, directory, filters)

/// Nothing when the user cancels.
std::optional<std::string> choose_file_to_open(GtkWindow* parent, const FileDialogOptions& options);
std::optional<std::string> choose_file_to_save(GtkWindow* parent, const FileDialogOptions& options);

struct ButtonLabels {
    std::string ok;
    std::optional<std::string> cancel;
    /// Enter answers Cancel, as it must where OK throws work away.
    bool cancel_by_default;
};
QUORIN_RECORD(ButtonLabels, ok, cancel, cancel_by_default)
QUORIN_DEFAULTED(ButtonLabels, cancel_by_default)

struct Message {
    std::string text;
    std::string title;
    std::string kind; ///< "warning" or "error"; anything else is information.
    ButtonLabels buttons;
};

/// Returns the label of the button chosen. Closing the dialog counts as cancelling.
std::string show_message(GtkWindow* parent, const Message& message);

} // namespace quorin::shell
