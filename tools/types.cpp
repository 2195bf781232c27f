// quorin-types FOLDER: writes the TypeScript types of every command, and of the records they take and return.
// A record of the namespace quorin::sales goes into sales.ts; the commands go into index.ts.

#include "commands/dispatch.h"

#include <boost/core/demangle.hpp>
#include <fmt/format.h>

#include <iostream>

namespace quorin {
namespace {

using commands::Shape;

constexpr std::string_view heading = "// Written by quorin-types from the back end's records. Don't edit.\n\n";

// Turning a shape into text also collects declarations: reference() calls declare() for named
// types, and declare() calls back for their fields. So write_areas() has to come after the last
// reference(), or types would be missing from its files.
class TypeWriter {
public:
    /// The type as the file of `area` refers to it. Declares whatever it names.
    std::string reference(const Shape& shape, std::string_view area) {
        switch (shape.kind) {
        case Shape::Kind::null:
            return "null";
        case Shape::Kind::boolean:
            return "boolean";
        case Shape::Kind::number:
            return "number";
        case Shape::Kind::string:
            return "string";
        case Shape::Kind::anything:
            return "unknown";
        // The union needs no brackets inside a list, because that is written as Array<number |
        // null> rather than with a [] suffix.
        case Shape::Kind::optional:
            return reference(shape.parts.front(), area) + " | null";
        case Shape::Kind::list:
            return fmt::format("Array<{}>", reference(shape.parts.front(), area));
        case Shape::Kind::tuple:
            return fmt::format("[{}]", fmt::join(references(shape, area), ", "));
        case Shape::Kind::closed_set:
        case Shape::Kind::record:
            break;
        }
        // A type of another area is spelled with an inline import, such as import('./sales').Line,
        // so the files need no import statements of their own.
        const auto [home, name] = declare(shape);
        return home == area ? name : fmt::format("import('./{}').{}", home, name);
    }

    void write_areas(const Path& folder) const {
        for (const auto& [area, declarations] : areas_) {
            std::string text{heading};
            for (const auto& [name, declaration] : declarations) {
                text += declaration.text;
            }
            platform::replace_file(folder / (area + ".ts"), text);
        }
    }

private:
    // The type is kept to tell a second sight of the same type from another type with the same
    // name.
    struct Declaration {
        const std::type_info* type;
        std::string text;
    };

    std::vector<std::string> references(const Shape& shape, std::string_view area) {
        std::vector<std::string> parts;
        for (const auto& part : shape.parts) {
            parts.push_back(reference(part, area));
        }
        return parts;
    }

    // The type has to be in quorin, whose prefix is cut off by length. Then quorin::sales::Line
    // gives area sales and name Line, and quorin::Line gives area base. Deeper namespaces are
    // dropped from both, so quorin::sales::x::Line would clash with the first and be refused
    // below.
    std::pair<std::string, std::string> declare(const Shape& shape) {
        const auto path = boost::core::demangle(shape.type->name()).substr(std::string_view{"quorin::"}.size());
        const auto name = path.substr(path.rfind(':') + 1);
        const auto area = name == path ? "base" : path.substr(0, path.find(':'));

        // The entry goes in before the fields are visited, so a type met again meanwhile is found
        // and not written twice. Map iterators survive the insertions made by those nested calls.
        const auto [entry, is_new] = areas_[area].try_emplace(name, Declaration{shape.type});
        require(*entry->second.type == *shape.type, "Two types of {} are named {}.", area, name);
        if (is_new && shape.kind == Shape::Kind::closed_set) {
            entry->second.text = fmt::format("export type {} = '{}';\n\n", name, fmt::join(shape.names, "' | '"));
        } else if (is_new) {
            std::string members;
            // Names and parts run in parallel: names[i] belongs to the i-th part.
            for (std::size_t i = 0; const auto& member : references(shape, area)) {
                members += fmt::format("  {}: {};\n", shape.names[i++], member);
            }
            entry->second.text = fmt::format("export interface {} {{\n{}}}\n\n", name, members);
        }
        return {area, name};
    }

    // Area, then type name. Both maps are sorted, so the output doesn't depend on the order in
    // which types are met.
    std::map<std::string, std::map<std::string, Declaration>> areas_;
};

void write_types(const Path& folder) {
    TypeWriter types;
    auto index = fmt::format("{}export interface Commands {{\n", heading);
    for (const auto& [name, command] : commands::command_table().commands()) {
        const auto signature = command.binding.signature().parts;
        std::string arguments;
        for (std::size_t i = 0; i < command.keys.size(); ++i) {
            // The first part is the result, so the argument for keys[i] is at i + 1. An optional
            // one may be left out or null: " note?: string | null;".
            const auto& argument = signature[i + 1];
            arguments += fmt::format(" {}{}: {};", command.keys[i], argument.kind == Shape::Kind::optional ? "?" : "",
                                     types.reference(argument, "index"));
        }
        index += fmt::format("  {}: {{ args: {{{} }}; result: {} }};\n", name, arguments,
                             types.reference(signature.front(), "index"));
    }

    // The old folder goes, with everything in it, only once all types are worked out. A name clash
    // thrown above therefore leaves it as it was, and areas that no longer exist leave no stale
    // file.
    std::filesystem::remove_all(folder);
    platform::create_private_folder(folder);
    types.write_areas(folder);
    platform::replace_file(folder / "index.ts", index + "}\n");
}

} // namespace
} // namespace quorin

int main(int argc, char** argv) try {
    quorin::require(argc == 2, "usage: quorin-types FOLDER");
    quorin::write_types(argv[1]);
    return 0;
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
}
