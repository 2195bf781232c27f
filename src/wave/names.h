// Years of history name a few accounts and contacts over and over, so each name is cleaned once and kept once.
#pragma once

#include <string>
#include <unordered_map>

namespace quorin::wave {

class Names {
public:
    Names() = default;
    Names(Names&&) = default;

    /// The field's text, single-spaced. The view lasts as long as these names do, wherever they are moved.
    std::string_view clean(const std::string& field);

private:
    std::unordered_map<std::string, std::string> by_field_;
};

} // namespace quorin::wave
