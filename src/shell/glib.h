// GLib's ownership and its main loop, the C++ way.
#pragma once

#include <glib-object.h>

#include <functional>
#include <future>
#include <memory>
#include <string>

namespace quorin::shell {

struct Unref {
    void operator()(gpointer object) const { g_object_unref(object); }
};

template <class T>
using Owned = std::unique_ptr<T, Unref>;

/// Takes over a string that GLib allocated.
std::string take_string(gchar* text);

/// Queues work for the main thread, the only one that may touch GTK.
void post_to_main_thread(std::function<void()> work);

/// From a worker: runs the work on the main thread and waits for its result or its exception.
template <class Work>
auto on_main_thread(Work work) {
    auto task = std::make_shared<std::packaged_task<decltype(work())()>>(std::move(work));
    auto result = task->get_future();
    post_to_main_thread([task] { (*task)(); });
    return result.get();
}

/// Connects a lambda without captures, whose last parameter receives `data`.
template <class Handler>
void connect(gpointer object, const char* signal, Handler handler, gpointer data = nullptr) {
    g_signal_connect_data(object, signal, reinterpret_cast<GCallback>(+handler), data, nullptr, GConnectFlags{});
}

} // namespace quorin::shell
