#include "shell/printing.h"

#include "shell/glib.h"
#include "shell/web_view.h"

namespace quorin::shell {
namespace {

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

void write_pdf(WebKitWebView* view, const char* address) {
    const Owned<GtkPrintSettings> settings{gtk_print_settings_new()};
    gtk_print_settings_set_printer(settings.get(), "Print to File");
    gtk_print_settings_set(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
    gtk_print_settings_set(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_URI, address);

    const Owned<WebKitPrintOperation> operation{webkit_print_operation_new(view)};
    webkit_print_operation_set_page_setup(operation.get(), letter_page(view).get());
    webkit_print_operation_set_print_settings(operation.get(), settings.get());
    webkit_print_operation_print(operation.get());
}

} // namespace

void set_up_printing(WebKitWebView* view) {
    connect(view, "print", [](WebKitWebView* printed, WebKitPrintOperation* operation, gpointer) -> gboolean {
        webkit_print_operation_set_page_setup(operation, letter_page(printed).get());
        return FALSE;
    });
}

void print_to_file(WebKitWebView* view, const Path& pdf) {
    static constexpr const char* address_key = "quorin-pdf";
    g_object_set_data_full(G_OBJECT(view), address_key, g_filename_to_uri(pdf.c_str(), nullptr, nullptr), g_free);

    // WebKit ignores its own window.print() under automation.
    auto* content = webkit_web_view_get_user_content_manager(view);
    connect(
        content, "script-message-received::print",
        [](WebKitUserContentManager*, WebKitJavascriptResult*, WebKitWebView* printed) {
            write_pdf(printed, static_cast<const char*>(g_object_get_data(G_OBJECT(printed), address_key)));
        },
        view);
    webkit_user_content_manager_register_script_message_handler(content, "print");
    run_in_top_frame(view, "window.print = () => webkit.messageHandlers.print.postMessage('')");
}

} // namespace quorin::shell
