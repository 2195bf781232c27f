/*
 * Builds modal GTK file choosers and message boxes from plain option structs and turns the user's
 * answer into a path or a button label. Opening a file or folder is a single run of the chooser.
 * Saving loops: each typed path gets its extension, an existing file leads to a question through
 * the message box, and a declined replacement brings the chooser back at that path.
 */
#include "shell/dialogs.h"

#include "base/error.h"
#include "base/text.h"
#include "platform/files.h"
#include "shell/glib.h"

#include <algorithm>

namespace quorin::shell {
namespace {

/// GTK's patterns mind letter case, and other programs export "REPORT.CSV".
std::string any_case_pattern(std::string_view extension) {
    // Each letter becomes a two-way set, so "csv" gives "*.[cC][sS][vV]".
    std::string pattern = "*.";
    for (const char c : extension) {
        pattern += fmt::format("[{}{}]", g_ascii_tolower(c), g_ascii_toupper(c));
    }
    return pattern;
}

// An existing folder is opened as it is. For a bare name such as "report.csv", the chooser starts
// in Documents, or in the home folder when none is set, and the name is filled in only when
// saving.
void start_at(GtkFileChooser* chooser, const Path& path) {
    if (platform::is_folder(path)) {
        gtk_file_chooser_set_current_folder(chooser, path.c_str());
        return;
    }
    const char* documents = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
    const Path usual_folder = documents != nullptr ? documents : g_get_home_dir();
    gtk_file_chooser_set_current_folder(chooser, (path.is_absolute() ? path.parent_path() : usual_folder).c_str());
    if (gtk_file_chooser_get_action(chooser) == GTK_FILE_CHOOSER_ACTION_SAVE) {
        gtk_file_chooser_set_current_name(chooser, path.filename().c_str());
    }
}

std::optional<std::string> run_chooser(GtkWindow* parent, const FileDialogOptions& options,
                                       GtkFileChooserAction action) {
    // The native chooser is a plain GObject, not a widget, so dropping the reference releases it
    // on every return and on a throw.
    const Owned<GtkFileChooserNative> dialog{
        gtk_file_chooser_native_new(options.title.c_str(), parent, action, nullptr, nullptr)};
    auto* chooser = GTK_FILE_CHOOSER(dialog.get());
    for (const auto& [name, extensions] : options.filters) {
        // The new filter's floating reference is taken over by the chooser, so nothing here frees
        // it.
        auto* filter = gtk_file_filter_new();
        gtk_file_filter_set_name(filter, name.c_str());
        for (const auto& extension : extensions) {
            gtk_file_filter_add_pattern(filter, any_case_pattern(extension).c_str());
        }
        gtk_file_chooser_add_filter(chooser, filter);
    }
    if (options.default_path) {
        start_at(chooser, platform::checked_path(*options.default_path));
    }
    if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(dialog.get())) != GTK_RESPONSE_ACCEPT) {
        return std::nullopt;
    }
    // A choice without a local path comes back null, which becomes an empty string and is refused
    // here.
    auto path = take_string(gtk_file_chooser_get_filename(chooser));
    require(!path.empty() && text::is_valid_utf8(path), "That location can't be used. Choose another.");
    return path;
}

// Only the first filter counts. With "csv" and "txt" in it, "report" becomes "report.csv", while
// "REPORT.TXT" stays as typed.
std::string with_extension(const std::string& path, const std::vector<FileFilter>& filters) {
    if (filters.empty() || filters.front().extensions.empty()) {
        return path;
    }
    const auto& extensions = filters.front().extensions;
    const bool has_one = std::ranges::any_of(
        extensions, [&](const std::string& extension) { return text::to_lower(path).ends_with("." + extension); });
    return has_one ? path : path + "." + extensions.front();
}

bool may_write_to(GtkWindow* parent, const Path& path) {
    if (!platform::exists(path)) {
        return true;
    }
    const auto question = fmt::format("A file named “{}” already exists. Replace it?", path.filename().native());
    // The answer is compared with the button's own label, so both must change together.
    return show_message(parent, {question, "Replace the file?", "warning", {"Replace", "Cancel"}}) == "Replace";
}

} // namespace

std::optional<std::string> choose_file_to_open(GtkWindow* parent, const FileDialogOptions& options) {
    return run_chooser(parent, options,
                       options.directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN);
}

std::optional<std::string> choose_file_to_save(GtkWindow* parent, const FileDialogOptions& options) {
    // GTK would ask about the name as typed, and miss the file that the added extension lands on.
    auto attempt = options;
    while (const auto typed = run_chooser(parent, attempt, GTK_FILE_CHOOSER_ACTION_SAVE)) {
        // Keeping the completed path here makes the next round open in the same folder with that
        // name filled in.
        attempt.default_path = with_extension(*typed, options.filters);
        if (may_write_to(parent, *attempt.default_path)) {
            return attempt.default_path;
        }
    }
    return std::nullopt;
}

std::string show_message(GtkWindow* parent, const Message& message) {
    const auto type = message.kind == "warning" ? GTK_MESSAGE_WARNING
                      : message.kind == "error" ? GTK_MESSAGE_ERROR
                                                : GTK_MESSAGE_INFO;
    const auto& [ok, cancel, cancel_by_default] = message.buttons;
    // The text goes in as an argument, so a percent sign in it isn't read as a format.
    auto* dialog = gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, type, GTK_BUTTONS_NONE, "%s", message.text.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), message.title.c_str());
    // The sentence can be selected and copied, to pass on or look up, as the user would from the page.
    GList* parts =
        gtk_container_get_children(GTK_CONTAINER(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog))));
    for (GList* part = parts; part != nullptr; part = part->next) {
        if (GTK_IS_LABEL(part->data)) {
            gtk_label_set_selectable(GTK_LABEL(part->data), TRUE);
        }
    }
    // This frees the list alone; the widgets in it still belong to the dialog.
    g_list_free(parts);
    GtkWidget* cancel_button =
        cancel ? gtk_dialog_add_button(GTK_DIALOG(dialog), cancel->c_str(), GTK_RESPONSE_CANCEL) : nullptr;
    GtkWidget* ok_button = gtk_dialog_add_button(GTK_DIALOG(dialog), ok.c_str(), GTK_RESPONSE_OK);
    const bool keeps = cancel_button != nullptr && cancel_by_default;
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), keeps ? GTK_RESPONSE_CANCEL : GTK_RESPONSE_OK);
    // Selectable labels can take the keyboard focus, so a button is given it explicitly.
    gtk_widget_grab_focus(keeps ? cancel_button : ok_button);
    const bool accepted = gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK;
    gtk_widget_destroy(dialog);
    // Closing the window is not an OK response, so it gives the cancel label, or the OK label when
    // that is the only button.
    return accepted ? ok : cancel.value_or(ok);
}

} // namespace quorin::shell
