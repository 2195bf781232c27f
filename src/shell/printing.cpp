#include "shell/printing.h"

#include "base/text.h"
#include "shell/glib.h"
#include "shell/web_view.h"

#include <algorithm>

namespace quorin::shell {
namespace {

/// Within the 255 bytes that most file systems allow a name, at four bytes a character and with ".pdf" added.
constexpr std::size_t max_file_name_characters = 60;

/// WebKit ignores a style sheet's page size and margins, so the paper is set here.
Owned<GtkPageSetup> letter_page(WebKitWebView* view) {
    // A cheque is laid out from the edges of its preprinted stock, and its date lies inside the usual margin.
    const double margin_inches = std::string_view{webkit_web_view_get_uri(view)}.ends_with("/cheque") ? 0 : 0.5;

    Owned<GtkPageSetup> page{gtk_page_setup_new()};
    auto* paper = gtk_paper_size_new(GTK_PAPER_NAME_LETTER);
    gtk_page_setup_set_paper_size(page.get(), paper);
    gtk_paper_size_free(paper);
    for (auto* set_margin : {gtk_page_setup_set_top_margin, gtk_page_setup_set_bottom_margin,
                             gtk_page_setup_set_left_margin, gtk_page_setup_set_right_margin}) {
        set_margin(page.get(), margin_inches, GTK_UNIT_INCH);
    }
    return page;
}

/// While the page shows a document its title is "{document} · {company}", and the document names the file that
/// "Print to File" suggests, such as "Invoice INV-1003". Elsewhere the company does. GTK adds the extension.
std::string file_name_for(std::string_view title) {
    if (const auto end = title.rfind(" · "); end != std::string_view::npos) {
        title = title.substr(0, end);
    }
    // A slash would lead into another folder, and a leading point would hide the file.
    auto name = text::first_characters(text::single_spaced(title), max_file_name_characters);
    std::ranges::replace_if(name, [](unsigned char c) { return c == '/' || c == '\\' || c < 0x20 || c == 0x7f; }, '-');
    const auto last = name.find_last_not_of(". ");
    name.erase(last == std::string::npos ? 0 : last + 1);
    name.erase(0, name.find_first_not_of(". "));
    return name;
}

/// Without a folder GTK looks for the desktop's Documents folder, and failing that takes the one the program was
/// started from.
Owned<GtkPrintSettings> print_settings(WebKitWebView* view, const char* folder) {
    Owned<GtkPrintSettings> settings{gtk_print_settings_new()};
    const char* title = webkit_web_view_get_title(view);
    if (const auto name = file_name_for(title != nullptr ? title : ""); !name.empty()) {
        gtk_print_settings_set(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_BASENAME, name.c_str());
    }
    if (folder != nullptr) {
        gtk_print_settings_set(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_DIR, folder);
    }
    return settings;
}

constexpr const char* documents_key = "quorin-documents-folder";

void write_pdf(WebKitWebView* view, const char* folder) {
    const auto settings = print_settings(view, folder);
    gtk_print_settings_set_printer(settings.get(), "Print to File");
    gtk_print_settings_set(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");

    const Owned<WebKitPrintOperation> operation{webkit_print_operation_new(view)};
    webkit_print_operation_set_page_setup(operation.get(), letter_page(view).get());
    webkit_print_operation_set_print_settings(operation.get(), settings.get());
    webkit_print_operation_print(operation.get());
}

} // namespace

void set_up_printing(WebKitWebView* view, const std::optional<Path>& documents) {
    if (documents && platform::is_folder(*documents)) {
        g_object_set_data_full(G_OBJECT(view), documents_key, g_strdup(documents->c_str()), g_free);
    }
    connect(view, "print", [](WebKitWebView* printed, WebKitPrintOperation* operation, gpointer) -> gboolean {
        const auto* folder = static_cast<const char*>(g_object_get_data(G_OBJECT(printed), documents_key));
        webkit_print_operation_set_page_setup(operation, letter_page(printed).get());
        webkit_print_operation_set_print_settings(operation, print_settings(printed, folder).get());
        return FALSE;
    });
}

void print_to_folder(WebKitWebView* view, const Path& folder) {
    static constexpr const char* folder_key = "quorin-pdf-folder";
    g_object_set_data_full(G_OBJECT(view), folder_key, g_strdup(folder.c_str()), g_free);

    // WebKit ignores its own window.print() under automation.
    auto* content = webkit_web_view_get_user_content_manager(view);
    connect(
        content, "script-message-received::print",
        [](WebKitUserContentManager*, WebKitJavascriptResult*, WebKitWebView* printed) {
            write_pdf(printed, static_cast<const char*>(g_object_get_data(G_OBJECT(printed), folder_key)));
        },
        view);
    webkit_user_content_manager_register_script_message_handler(content, "print");
    run_in_top_frame(view, "window.print = () => webkit.messageHandlers.print.postMessage('')");
}

} // namespace quorin::shell
