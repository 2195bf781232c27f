// How a command's cost grows with the history behind it.
#pragma once

#include "harness.h"

namespace quorin::bench {

/// The books that `Fill(books, Count)` makes, built when first asked for.
template <auto Fill, int Count>
test::App& filled_books() {
    static test::App app;
    if (!commands::current_company_path(app.state)) {
        app.open_new_company();
        app.state.with_books([](db::Connection& books) { Fill(books, Count); });
    }
    return app;
}

using Prepare = std::function<Work(test::App&)>;

inline Prepare sending(std::string name, test::Arguments arguments = {}) {
    return [=](test::App& app) { return command(app, name, arguments); };
}

/// The same work on 2,000 documents and on 20,000, and how much longer it may take on those.
template <auto Fill>
struct Growth {
    Growth(const std::string& name, int runs, double limit, const Prepare& prepare)
        : small{name + ", of 2,000", runs, [=] { return prepare(filled_books<Fill, 2'000>()); }},
          large{name + ", of 20,000", runs, [=] { return prepare(filled_books<Fill, 20'000>()); }},
          row{large.name, small.name, limit} {}

    Timing small;
    Timing large;
    Ratio row;
};

/// The same answer after 2,000 documents of history, settled or of other days, and after 20,000: what came before may
/// not make it cost more.
template <auto Fill>
struct AfterHistory {
    AfterHistory(const std::string& name, std::string_view history, int runs, const Prepare& prepare)
        : small{fmt::format("{}, after 2,000 {}", name, history), runs,
                [=] { return prepare(filled_books<Fill, 2'000>()); }},
          large{fmt::format("{}, after 20,000 {}", name, history), runs,
                [=] { return prepare(filled_books<Fill, 20'000>()); }},
          row{large.name, small.name, 1.5} {}

    Timing small;
    Timing large;
    Ratio row;
};

} // namespace quorin::bench
