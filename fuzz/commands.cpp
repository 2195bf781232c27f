// A few commands in a row on books that are in use. The input chooses the commands and fills in their arguments, which
// mostly have the right shape so that they get past the reader to the rules.

#include "balance.h"
#include "commands/dispatch.h"
#include "support/business.h"
#include "target.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <span>

namespace {

using namespace quorin;
using commands::Shape;

constexpr int most_commands = 6;
// Lists can hold lists, so this bounds each level and not the whole value.
constexpr int most_items = 4;

// A company with 300 days of business, from January 1 to late October, built once and then copied.
// Each input starts from that copy, which spares it the cost of building the books again.
struct Installation : test::App {
    Installation() {
        test::Business business{*this, 1};
        for (int day = 0; day < 300; ++day) {
            commands::dispatch(state, business.next_request(Date{test::Business::year, 1, 1}.plus_days(day)));
        }
        // Closed before the copy is taken, so that the company isn't open while its file is read.
        call("close_company");
        std::filesystem::copy_file(companies_folder() / file, saved / file);
    }

    /// So that an input that fails does so by itself.
    void start_over() {
        // The order matters: the company is closed before its file is removed, and the old file
        // must be gone because copy_file doesn't overwrite. The copy survives the clearing as it
        // is in a folder of its own.
        call("close_company");
        for (const auto& name : test::names_in(home.path())) {
            std::filesystem::remove_all(home / name);
        }
        std::filesystem::copy_file(saved / file, companies_folder() / file);
        call("open_company", {{"file", file}});
    }

    // Set before the constructor's body runs, so the company is already open when the first day's
    // request is sent.
    const std::string file = open_new_company();
    test::TemporaryFolder saved;
};

// Turns the input's bytes into JSON that follows a command's shapes. Once the bytes run out, every
// draw gives the lowest value of its range, so lists come out empty, optionals null, and nesting
// ends.
class ArgumentMaker {
public:
    ArgumentMaker(FuzzedDataProvider& input, const Path& home) : input_(input), home_(home) {}

    json::Value make_record(const std::vector<std::string_view>& keys, std::span<const Shape> shapes) {
        json::Object members;
        // Keys and shapes go by the same index, so there must be a shape for each key. Records
        // inside records come through here as well, so a path is caught at any depth.
        for (std::size_t index = 0; index < keys.size(); ++index) {
            // A command that is told to write a file does so, so it is never told of one outside its home.
            const bool is_path = keys[index] == "path" || keys[index] == "folder";
            members.push_back({std::string{keys[index]}, is_path ? make_path() : make_value(shapes[index])});
        }
        return members;
    }

private:
    // Both ends are included: up_to(3) gives 0, 1, 2 or 3.
    int up_to(std::size_t most) { return input_.ConsumeIntegralInRange(0, static_cast<int>(most)); }

    json::Value make_path() { return (home_ / input_.PickValueInArray({"", "file", "missing/file"})).native(); }

    json::Value make_anything() { return json::try_parse(input_.ConsumeRandomLengthString(200)).value_or(nullptr); }

    json::Value make_number() {
        constexpr auto most = std::numeric_limits<std::int64_t>::max();
        switch (up_to(5)) {
        case 0:
            return up_to(3);
        case 1:
            return up_to(80);
        case 2:
            return input_.ConsumeIntegralInRange(-1'000'00, 100'000'00);
        case 3:
            // Values at the edge of overflow: most / 10'000 can still be multiplied by 10,000, but
            // one more can't. The smallest value is written as -most - 1 because its positive
            // counterpart doesn't fit.
            return input_.PickValueInArray<std::int64_t>({most, most / 2, most / 10'000, -most - 1, 2026, 9999, -1});
        default:
            // The shift keeps the sign and spreads the values over all magnitudes; without it
            // nearly all would be huge.
            return input_.ConsumeIntegral<std::int64_t>() >> up_to(63);
        }
    }

    json::Value make_text() {
        switch (up_to(3)) {
        case 0:
            // From the year's last day back to late November of the year before, so dates fall
            // before, among and after the days of business.
            return Date{test::Business::year, 12, 31}.plus_days(-up_to(400)).iso();
        case 1:
            return input_.PickValueInArray({"", "0000-01-01", "9999-12-31", "2026-02-30", "2026-03", "NS", "biweekly",
                                            "monthly", "hourly", "salary", "bonus", "expense", "acme-ltd.sqlite"});
        default:
            return input_.ConsumeRandomLengthString(100);
        }
    }

    json::Value make_value(const Shape& shape) {
        using enum Shape::Kind;
        // About one value in 64 ignores its shape, to try the reader too. Testing for 63 and not 0
        // matters: an input that has run out draws 0 and so keeps to the shape.
        if (up_to(63) == 63) {
            return make_anything();
        }
        json::Array items;
        switch (shape.kind) {
        case boolean:
            return input_.ConsumeBool();
        case number:
            return make_number();
        case string:
            return make_text();
        case optional:
            return input_.ConsumeBool() ? make_value(shape.parts[0]) : nullptr;
        case list:
            for (int count = up_to(most_items); count > 0; --count) {
                items.push_back(make_value(shape.parts[0]));
            }
            return items;
        case tuple:
            for (const auto& part : shape.parts) {
                items.push_back(make_value(part));
            }
            return items;
        case closed_set:
            // The set needs at least one name, as with none the range would end below 0 and the
            // provider aborts.
            return shape.names[up_to(shape.names.size() - 1)];
        case record:
            return make_record(shape.names, shape.parts);
        default:
            return make_anything();
        }
    }

    FuzzedDataProvider& input_;
    // A reference, so a maker mustn't outlive the path it was given; feed uses each one within a
    // single expression.
    const Path& home_;
};

// Prints the exchange before aborting, because the saved input is only bytes and doesn't show
// which command they became.
void expect(bool holds, std::string_view request, std::string_view reply) {
    if (!holds) {
        fmt::print(stderr, "{}\nwas answered by\n{}\n", request, reply);
        std::abort();
    }
}

// A command may have closed the company, and then there are no books to add up.
bool is_closed_or_balanced(std::optional<commands::OpenCompany>& company) {
    return !company || every_entry_balances(company->conn);
}

} // namespace

void feed(std::string_view bytes) {
    static Installation app;
    app.start_over();

    FuzzedDataProvider input{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
    const auto& table = commands::command_table().commands();
    for (int sent = 0; sent < most_commands && input.remaining_bytes() > 0; ++sent) {
        // Picked by position, so adding or removing a command changes what stored inputs do.
        const auto& [name, command] =
            *std::next(table.begin(), input.ConsumeIntegralInRange<std::size_t>(0, table.size() - 1));
        const auto signature = command.binding.signature();
        // The signature's first part has no key, so it is skipped to line the shapes up with the
        // keys.
        const auto arguments =
            ArgumentMaker{input, app.home.path()}.make_record(command.keys, std::span{signature.parts}.subspan(1));
        const auto request = json::to_text(json::Object{{"cmd", name}, {"args", arguments}});

        const auto reply = commands::dispatch(app.state, request);
        const auto document = json::try_parse(reply);
        expect(document.has_value(), request, reply);
        const auto* error = (*document)["error"].string();
        // An ordinary refusal passes. This goes by the wording of the reply, so the two must
        // change together.
        expect(error == nullptr || !error->starts_with("Something went wrong inside"), request, reply);
        expect(app.state.with_company(is_closed_or_balanced), request, reply);
    }
}
