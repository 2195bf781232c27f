// Binds a command's name to a function. Reading the arguments, the lock, the open-company check, the module gate
// and the answer are written here, once.
#pragma once

#include "commands/app_state.h"
#include "commands/shape.h"
#include "modules/modules.h"

#include <functional>
#include <map>

namespace quorin::commands {

struct Request {
    std::string command;
    json::Value arguments;
};

/// Hands out a request's arguments in the order of the command's keys.
class Arguments {
public:
    Arguments(const Request& request, const std::vector<std::string_view>& keys) : request_(request), keys_(keys) {}

    template <class T>
    T next() {
        T value{};
        const auto key = read_next(record::is_a<T, std::optional>, &value, [](const json::Value& found, void* out) {
            json::read(found, *static_cast<T*>(out));
        });
        // Every text that a command takes may be kept in the books, in a record or a list as much as on its own.
        if constexpr (text::is_text<T>) {
            text::require_member_fits(column_of(key), value);
        } else if constexpr (std::same_as<T, std::vector<std::string>>) {
            for (const auto& item : value) {
                text::require_fits(column_of(key), item);
            }
        } else {
            text::require_all_fit(value);
        }
        return value;
    }

    /// The snake_case of a key, as a member would be named.
    static std::string column_of(std::string_view key);

private:
    /// Returns the key that was read.
    std::string_view read_next(bool may_be_absent, void* out, void (*read)(const json::Value&, void*));

    const Request& request_;
    const std::vector<std::string_view>& keys_;
    std::size_t position_ = 0;
};

struct Binding {
    /// Returns the result as JSON.
    std::function<std::string(AppState&, Arguments&)> run;
    std::size_t arity;
    /// A tuple of the result and then each argument.
    Shape (*signature)();
};

class Table {
public:
    struct Command {
        std::vector<std::string_view> keys;
        Binding binding;
    };

    /// `keys` name the function's parameters, in order.
    void add(std::string_view name, std::initializer_list<std::string_view> keys, Binding binding);

    /// Returns the result as JSON, or throws.
    std::string run(AppState& state, const Request& request) const;

    const std::map<std::string_view, Command>& commands() const { return commands_; }

private:
    std::map<std::string_view, Command> commands_;
};

namespace detail {

/// Runs the command, and then turns off the payment links that its changes made due, whether it succeeded or not. A
/// result that tells the user of payment links also tells what was found on the way.
template <class Work>
auto settling_links(AppState& state, Work&& work) {
    try {
        if constexpr (std::is_void_v<decltype(work())>) {
            work();
            turn_off_due_links(state);
        } else {
            auto result = work();
            auto notes = turn_off_due_links(state);
            if constexpr (requires { result.stripe_notes; }) {
                std::ranges::move(notes, std::back_inserter(result.stripe_notes));
            }
            return result;
        }
    } catch (...) {
        turn_off_due_links(state);
        throw;
    }
}

/// `call(state, arguments...)` runs only when every argument has been read.
template <class Result, class... Parameters, class Call>
Binding bind(Call call) {
    return {
        .run = [call](AppState& state, [[maybe_unused]] Arguments& arguments) -> std::string {
            // Braces fix the order of evaluation, so the first bad argument is the one reported.
            std::tuple<Parameters...> values{arguments.next<Parameters>()...};
            const auto run = [&] {
                return std::apply([&](Parameters&... each) { return call(state, std::move(each)...); }, values);
            };
            if constexpr (std::is_void_v<Result>) {
                settling_links(state, run);
                return "null";
            } else {
                return json::to_text(settling_links(state, run));
            }
        },
        .arity = sizeof...(Parameters),
        .signature = [] { return Shape{Shape::Kind::tuple, {shape_of<Result>(), shape_of<Parameters>()...}}; },
    };
}

/// What an argument is read into.
template <class Parameter>
using Owned =
    std::conditional_t<std::same_as<Parameter, std::string_view>, std::string, std::remove_cvref_t<Parameter>>;

template <class Function>
using SignatureOf = std::type_identity<decltype(std::function{std::declval<Function>()})>;

} // namespace detail

/// A function of the open company's connection. It runs under the lock, once each gate has been passed in turn.
template <class Function>
Binding on_books(const std::vector<Module>& gates, Function function) {
    return [&]<class Result, class... Parameters>(
               std::type_identity<std::function<Result(db::Connection&, Parameters...)>>) {
        return detail::bind<Result, detail::Owned<Parameters>...>([=](AppState& state, auto&&... arguments) {
            return state.with_books([&](db::Connection& books) {
                for (const auto gate : gates) {
                    modules::require_module(books, gate);
                }
                return function(books, std::move(arguments)...);
            });
        });
    }(detail::SignatureOf<Function>{});
}

template <class Function>
Binding on_books(Module gate, Function function) {
    return on_books(std::vector{gate}, function);
}

template <class Function>
Binding on_books(Function function) {
    return on_books(std::vector<Module>{}, function);
}

/// A function of the `AppState`, which takes the lock itself where it needs it.
template <class Function>
Binding on_state(Function function) {
    return [&]<class Result, class... Parameters>(std::type_identity<std::function<Result(AppState&, Parameters...)>>) {
        return detail::bind<Result, detail::Owned<Parameters>...>(function);
    }(detail::SignatureOf<Function>{});
}

/// A function of its arguments alone.
template <class Function>
Binding plain(Function function) {
    return [&]<class Result, class... Parameters>(std::type_identity<std::function<Result(Parameters...)>>) {
        return detail::bind<Result, detail::Owned<Parameters>...>(
            [=](AppState&, auto&&... arguments) { return function(std::move(arguments)...); });
    }(detail::SignatureOf<Function>{});
}

} // namespace quorin::commands
