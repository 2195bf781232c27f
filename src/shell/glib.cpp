/*
 * Copies GLib strings into C++ ones and hands heap-held callables to the main loop.
 */
#include "shell/glib.h"

namespace quorin::shell {

std::string take_string(gchar* text) {
    const std::unique_ptr<gchar, decltype(&g_free)> owned{text, g_free};
    return text != nullptr ? text : "";
}

void post_to_main_thread(std::function<void()> work) {
    using Work = std::function<void()>;
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer queued) -> gboolean {
            (*static_cast<Work*>(queued))();
            // Removing the source makes the work run once, and GLib then calls the deleter below.
            return G_SOURCE_REMOVE;
        },
        new Work{std::move(work)}, [](gpointer queued) { delete static_cast<Work*>(queued); });
}

} // namespace quorin::shell
