#include "shell/window.h"

#include "commands/chosen_target.h"
#include "commands/dispatch.h"
#include "platform/graphics.h"
#include "platform/identity.h"
#include "shell/access.h"
#include "shell/assets.h"
#include "shell/bridge.h"
#include "shell/dialogs.h"
#include "shell/glib.h"
#include "shell/printing.h"
#include "shell/shell_commands.h"
#include "shell/web_view.h"

#include <cstdlib>

namespace quorin::shell {
namespace {

/// An icon that can't be loaded is no reason not to start.
void set_default_icon() {
    const auto* icon = find_asset("/icon.png");
    if (icon == nullptr) {
        return;
    }
    const auto png = icon->contents();
    const Owned<GInputStream> stream{g_memory_input_stream_new_from_data(png.data(), std::ssize(png), nullptr)};
    if (const Owned<GdkPixbuf> picture{gdk_pixbuf_new_from_stream(stream.get(), nullptr, nullptr)}) {
        gtk_window_set_default_icon(picture.get());
    }
}

/// The page refuses to be left while typing is unsaved; the question is put in the page's own words.
gboolean ask_before_unload(WebKitWebView*, WebKitScriptDialog* dialog, GtkWindow* window) {
    if (webkit_script_dialog_get_dialog_type(dialog) != WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM) {
        return FALSE;
    }
    const Message question{.text = "Close without saving? What you typed on this page hasn’t been saved.",
                           .title = platform::product_name,
                           .kind = "warning",
                           .buttons = {.ok = "Discard changes", .cancel = "Keep editing", .cancel_by_default = true}};
    webkit_script_dialog_confirm_set_confirmed(
        dialog, static_cast<gboolean>(show_message(window, question) == question.buttons.ok));
    return TRUE;
}

/// Where no compositor keeps the window's picture, X has the window paint again what a popup such as a tooltip
/// uncovers. WebKit leaves that part blank, so a grey box would stay where the tooltip was until the page changed
/// there; drawing the whole view again paints it. GTK makes its popups when it first needs them, so they are looked
/// for whenever the view is asked for a tooltip.
void redraw_under_popups(GtkWidget* view) {
    GList* windows = gtk_window_list_toplevels();
    for (GList* each = windows; each != nullptr; each = each->next) {
        auto* popup = G_OBJECT(each->data);
        if (gtk_window_get_window_type(GTK_WINDOW(popup)) == GTK_WINDOW_POPUP &&
            g_object_get_data(popup, "quorin-redraws") == nullptr) {
            g_object_set_data(popup, "quorin-redraws", view);
            // Let go of with the view.
            g_signal_connect_object(popup, "hide", G_CALLBACK(gtk_widget_queue_draw), view, G_CONNECT_SWAPPED);
        }
    }
    g_list_free(windows);
}

GtkWindow* create_window(WebKitWebView* view) {
    auto* window = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    gtk_window_set_title(window, platform::product_name);
    gtk_window_set_default_size(window, 1280, 800);
    gtk_widget_set_size_request(GTK_WIDGET(view), 1000, 640);
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
    connect(window, "destroy", [](GtkWindow*, gpointer) { gtk_main_quit(); });
    connect(view, "close", [](WebKitWebView*, GtkWidget* owner) { gtk_widget_destroy(owner); }, window);
    // Closing asks the page first, which closes the view, and so the window, unless the user keeps editing.
    connect(
        window, "delete-event",
        [](GtkWidget*, GdkEvent*, WebKitWebView* page) {
            webkit_web_view_try_close(page);
            return TRUE;
        },
        view);
    connect(view, "script-dialog", ask_before_unload, window);
    connect(view, "query-tooltip", [](GtkWidget* widget, int, int, gboolean, GtkTooltip*, gpointer) {
        redraw_under_popups(widget);
        return FALSE;
    });
    return window;
}

/// WebKit paints the page through OpenGL. Where OpenGL is emulated on the processor (no graphics card, or none this
/// user may open: many virtual machines and remote desktops), each kind of drawing a window meets for the first time,
/// text, a border, a table's rows, stalls the frame that first shows it for tens to hundreds of milliseconds, so that
/// every screen's first scroll and first visit lag; painting on the processor directly has no such first cost and is
/// as quick afterwards. The page's processes inherit the choice, so it is made before they start, and before any
/// other thread could read the environment. A choice the user made stands.
void choose_painting() {
    if (!platform::can_draw_on_graphics_card()) {
        setenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING", "1", 0);
    }
}

} // namespace

void start_toolkit() {
    choose_painting();
    g_set_prgname(platform::package_name);
    g_set_application_name(platform::product_name);
    if (gtk_init_check(nullptr, nullptr) == FALSE) {
        throw AppError{AppError::Kind::Shell, "there is no display to open a window on"};
    }
    set_default_icon();
}

void tell_user(const std::string& text) {
    show_message(nullptr, {.text = text, .title = platform::product_name, .buttons = {"OK"}});
}

struct Window::Parts {
    Parts(commands::AppState& app_state, const Release& release, const Path& program, const WindowOptions& options)
        : state(app_state), view(create_web_view(state.folders.app / "web", options.automated)),
          window(create_window(view)), updater(release, program),
          own_commands(shell_commands({window, view, release.version, updater, [this] { restart(); }})),
          bridge(view, [this](std::string_view request) { return answer(request); }) {
        set_up_printing(view, state.folders.documents,
                        [this](const Path& file) { return commands::chosen_target(state, file.native()); });
        if (options.automated) {
            print_under_automation(view, options.print_to);
        }
    }

    std::string answer(std::string_view request_text) {
        return commands::answer(request_text, [this](const commands::Request& request) {
            check_access(request.command);
            return (is_shell_command(request.command) ? own_commands : commands::command_table()).run(state, request);
        });
    }

    void restart() {
        ending = Ending::restart;
        gtk_widget_destroy(GTK_WIDGET(window));
    }

    Ending ending = Ending::quit;
    commands::AppState& state;
    WebKitWebView* view;
    GtkWindow* window;
    Updater updater;
    commands::Table own_commands;
    Bridge bridge;
};

Window::Window(commands::AppState& state, const Release& release, const Path& program, const WindowOptions& options)
    : parts_(std::make_unique<Parts>(state, release, program, options)) {}

Window::~Window() = default;

Window::Ending Window::run() {
    webkit_web_view_load_uri(parts_->view, page_root);
    gtk_widget_show_all(GTK_WIDGET(parts_->window));
    gtk_widget_grab_focus(GTK_WIDGET(parts_->view));
    gtk_main();
    return parts_->ending;
}

} // namespace quorin::shell
