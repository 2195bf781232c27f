/*
 * Runs a command by its name and reads the JSON arguments that its function takes. Table::run
 * finds the binding and gives it an Arguments over the request and the command's keys. The binding
 * then pulls the values through read_next, in key order. Arguments borrows both, so it lives only
 * for the run.
 */
#include "commands/table.h"

#include <stdexcept>

namespace quorin::commands {

std::string_view Arguments::read_next(bool may_be_absent, void* out, void (*read)(const json::Value&, void*)) {
    const auto key = keys_.at(position_++);
    const auto& [command, arguments] = request_;
    try {
        require(arguments.is_null() || arguments.object() != nullptr,
                "command {} expected a value for key {} but the IPC call used a bytes payload", command, key);
        if (const auto* found = arguments.find(key)) {
            read(*found, out);
        } else {
            // An optional argument that is left out keeps the empty value that next() made, and
            // the position has moved on all the same.
            require(may_be_absent, "command {} missing required key {}", command, key);
        }
    } catch (const AppError& reason) {
        // What the user typed, such as a memo too long for its field, is refused in words for them.
        if (reason.kind() == AppError::Kind::Message && arguments.find(key) != nullptr) {
            throw;
        }
        refuse("invalid args `{}` for command `{}`: {}", key, command, reason.text());
    }
    return key;
}

// "startDate" becomes "start_date".
std::string Arguments::column_of(std::string_view key) {
    std::string column;
    for (const char c : key) {
        if (c >= 'A' && c <= 'Z') {
            column += '_';
            column += static_cast<char>(c - 'A' + 'a');
        } else {
            column += c;
        }
    }
    return column;
}

void Table::add(std::string_view name, std::initializer_list<std::string_view> keys, Binding binding) {
    // With one key per parameter, the position in read_next can't pass the last key.
    if (keys.size() != binding.arity || commands_.contains(name)) {
        throw std::logic_error{fmt::format("{} is bound twice, or its keys don't match its parameters", name)};
    }
    commands_.emplace(name, Command{keys, std::move(binding)});
}

std::string Table::run(AppState& state, const Request& request) const {
    const auto found = commands_.find(request.command);
    require(found != commands_.end(), "Command {} not found", request.command);
    Arguments arguments{request, found->second.keys};
    return found->second.binding.run(state, arguments);
}

} // namespace quorin::commands
