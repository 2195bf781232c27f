#include "shell/printing.h"

#include "base/text.h"
#include "platform/identity.h"
#include "shell/dialogs.h"
#include "shell/glib.h"
#include "shell/web_view.h"

#include <gtk/gtkunixprint.h>

#include <algorithm>
#include <memory>
#include <set>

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
constexpr const char* check_key = "quorin-printed-file-check";

/// The file that a print with these settings writes, if it writes one on this computer. The dialog names it by its
/// address; a print without the dialog, by its folder and name.
std::optional<Path> printed_file(GtkPrintSettings* settings) {
    if (const char* address = gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_URI)) {
        gchar* local = g_filename_from_uri(address, nullptr, nullptr);
        if (local == nullptr) {
            return std::nullopt;
        }
        return take_string(local);
    }
    const char* folder = gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_DIR);
    const char* name = gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_BASENAME);
    const char* format = gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT);
    if (folder == nullptr || name == nullptr) {
        return std::nullopt;
    }
    return Path{folder} / fmt::format("{}.{}", name, format != nullptr ? format : "pdf");
}

void refuse_print(GtkWindow* asking, const AppError& refusal) {
    show_message(asking, {.text = refusal.text(), .title = "Not printed", .kind = "error", .buttons = {"OK"}});
}

/// What is left to do once WebKit has done with a print: say that it failed, or write the file it was for.
class Print {
public:
    explicit Print(WebKitWebView* view) : view_(view) {}

    /// GTK's Print to File writes as it goes, over the file that was there, and a disk that fills up meanwhile leaves
    /// a file cut short in its place, with nothing said. So GTK writes into memory, and only a whole print is written
    /// to the chosen file, beside it in the folder held open and renamed over it, as every other chosen file is. The
    /// file beside it is made at once, so that a folder that can't take it is refused before anything is printed.
    /// Returns the address that GTK is to write to.
    std::string to_file(platform::ChosenFile target) {
        const auto& held = to_file_.emplace(std::move(target));
        return take_string(g_filename_to_uri(held.scratch.path().c_str(), nullptr, nullptr));
    }

    void fail(const GError& error) {
        failure_ = error.message;
        // The system's words may name the file GTK wrote to, which the user knows by the name they chose.
        if (to_file_) {
            const auto& scratch = to_file_->scratch.path().native();
            const auto& chosen = to_file_->target.path().native();
            for (auto at = failure_->find(scratch); at != std::string::npos; at = failure_->find(scratch, at)) {
                failure_->replace(at, scratch.size(), chosen);
                at += chosen.size();
            }
        }
    }

    /// Says over the window what went wrong, if anything did.
    void finish() {
        try {
            if (failure_) {
                refuse("The print couldn't be made ({}). Try again.", text::shown_in_a_sentence(*failure_));
            }
            if (to_file_) {
                to_file_->written.append(to_file_->scratch.contents());
                to_file_->written.commit();
            }
        } catch (const AppError& refusal) {
            refuse_print(GTK_WINDOW(gtk_widget_get_toplevel(GTK_WIDGET(view_))), refusal);
        }
        if (to_file_) {
            forget_among_recent_files(to_file_->scratch.path());
        }
    }

private:
    /// GTK lists every file it prints to among the recent files that its file dialogs offer, once it has looked the
    /// file up, which may be before or after the print is said to have ended; and memory is no file of the user's.
    static void forget_among_recent_files(const Path& file) {
        static auto* const waiting = [] {
            auto* addresses = new std::set<std::string>;
            connect(
                gtk_recent_manager_get_default(), "changed",
                [](GtkRecentManager*, std::set<std::string>* listed) { forget_listed(*listed); }, addresses);
            return addresses;
        }();
        waiting->insert(take_string(g_filename_to_uri(file.c_str(), nullptr, nullptr)));
        forget_listed(*waiting);
    }

    static void forget_listed(std::set<std::string>& addresses) {
        auto* recent = gtk_recent_manager_get_default();
        std::erase_if(addresses, [recent](const std::string& address) {
            return gtk_recent_manager_has_item(recent, address.c_str()) == TRUE &&
                   gtk_recent_manager_remove_item(recent, address.c_str(), nullptr) == TRUE;
        });
    }

    struct ToFile {
        explicit ToFile(platform::ChosenFile chosen) : target(std::move(chosen)), written(target.inside()) {}
        platform::ChosenFile target;
        platform::PendingFile written;
        platform::MemoryFile scratch;
    };

    /// The operation keeps it.
    WebKitWebView* view_;
    std::optional<ToFile> to_file_;
    std::optional<std::string> failure_;
};

/// Every print goes this way. The file it would write is checked first, and a refused print writes nothing.
bool print_checked(WebKitWebView* view, WebKitPrintOperation* operation, GtkPrintSettings* settings,
                   GtkWindow* asking) {
    auto print = std::make_unique<Print>(view);
    if (const auto file = printed_file(settings)) {
        try {
            const auto& check = *static_cast<const PrintedFileCheck*>(g_object_get_data(G_OBJECT(view), check_key));
            gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, print->to_file(check(*file)).c_str());
        } catch (const AppError& refusal) {
            refuse_print(asking, refusal);
            return false;
        }
    }
    webkit_print_operation_set_print_settings(operation, settings);
    connect(
        operation, "failed", [](WebKitPrintOperation*, GError* error, Print* failed) { failed->fail(*error); },
        print.get());
    // WebKit lets go of its operation once the signal is answered, and ours once it is made.
    g_object_ref(operation);
    connect(
        operation, "finished",
        [](WebKitPrintOperation* done, Print* ended) {
            ended->finish();
            delete ended;
            g_object_unref(done);
        },
        print.release());
    webkit_print_operation_print(operation);
    return true;
}

/// The dialog that WebKit would show, with the same choices, but whose answer is checked before the print begins.
void run_print_dialog(WebKitWebView* view, WebKitPrintOperation* operation) {
    const auto* folder = static_cast<const char*>(g_object_get_data(G_OBJECT(view), documents_key));
    auto* window = GTK_WINDOW(gtk_widget_get_toplevel(GTK_WIDGET(view)));
    auto* dialog = GTK_PRINT_UNIX_DIALOG(gtk_print_unix_dialog_new(nullptr, window));
    gtk_print_unix_dialog_set_manual_capabilities(
        dialog, static_cast<GtkPrintCapabilities>(GTK_PRINT_CAPABILITY_PAGE_SET | GTK_PRINT_CAPABILITY_COPIES |
                                                  GTK_PRINT_CAPABILITY_COLLATE | GTK_PRINT_CAPABILITY_REVERSE |
                                                  GTK_PRINT_CAPABILITY_SCALE | GTK_PRINT_CAPABILITY_GENERATE_PDF |
                                                  GTK_PRINT_CAPABILITY_GENERATE_PS | GTK_PRINT_CAPABILITY_NUMBER_UP |
                                                  GTK_PRINT_CAPABILITY_NUMBER_UP_LAYOUT));
    gtk_print_unix_dialog_set_embed_page_setup(dialog, TRUE);
    gtk_print_unix_dialog_set_settings(dialog, print_settings(view, folder).get());
    gtk_print_unix_dialog_set_page_setup(dialog, letter_page(view).get());
    while (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK) {
        const Owned<GtkPrintSettings> chosen{gtk_print_unix_dialog_get_settings(dialog)};
        webkit_print_operation_set_page_setup(operation, gtk_print_unix_dialog_get_page_setup(dialog));
        if (print_checked(view, operation, chosen.get(), GTK_WINDOW(dialog))) {
            break;
        }
    }
    gtk_widget_destroy(GTK_WIDGET(dialog));
}

void write_pdf(WebKitWebView* view, const char* folder) {
    const auto settings = print_settings(view, folder);
    gtk_print_settings_set_printer(settings.get(), "Print to File");
    gtk_print_settings_set(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");

    const Owned<WebKitPrintOperation> operation{webkit_print_operation_new(view)};
    webkit_print_operation_set_page_setup(operation.get(), letter_page(view).get());
    print_checked(view, operation.get(), settings.get(), GTK_WINDOW(gtk_widget_get_toplevel(GTK_WIDGET(view))));
}

} // namespace

void set_up_printing(WebKitWebView* view, const std::optional<Path>& documents, PrintedFileCheck check) {
    if (documents && platform::is_folder(*documents)) {
        g_object_set_data_full(G_OBJECT(view), documents_key, g_strdup(documents->c_str()), g_free);
    }
    g_object_set_data_full(G_OBJECT(view), check_key, new PrintedFileCheck{std::move(check)},
                           [](gpointer held) { delete static_cast<PrintedFileCheck*>(held); });
    // WebKit's own dialog would start printing as soon as it closed, before anyone could look at its choice.
    connect(view, "print", [](WebKitWebView* printed, WebKitPrintOperation* operation, gpointer) -> gboolean {
        run_print_dialog(printed, operation);
        return TRUE;
    });
}

void print_under_automation(WebKitWebView* view, const std::optional<Path>& folder) {
    static constexpr const char* folder_key = "quorin-pdf-folder";
    if (folder) {
        g_object_set_data_full(G_OBJECT(view), folder_key, g_strdup(folder->c_str()), g_free);
    }

    // WebKit ignores its own window.print() under automation.
    auto* content = webkit_web_view_get_user_content_manager(view);
    connect(
        content, "script-message-received::print",
        [](WebKitUserContentManager*, WebKitJavascriptResult*, WebKitWebView* printed) {
            if (const auto* into = static_cast<const char*>(g_object_get_data(G_OBJECT(printed), folder_key))) {
                write_pdf(printed, into);
            } else {
                const Owned<WebKitPrintOperation> operation{webkit_print_operation_new(printed)};
                run_print_dialog(printed, operation.get());
            }
        },
        view);
    webkit_user_content_manager_register_script_message_handler(content, "print");
    run_in_top_frame(view, "window.print = () => webkit.messageHandlers.print.postMessage('')");
}

} // namespace quorin::shell
