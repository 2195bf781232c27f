// The built front end, which the program carries compressed.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quorin::shell {

struct Asset {
    std::string_view path; ///< "/index.html"
    std::string_view media_type;
    std::string_view brotli;
    std::size_t size; ///< Once decompressed.

    std::string contents() const;
};

/// Written by ui/embed.js.
std::span<const Asset> asset_table();

const Asset* find_asset(std::string_view path);

} // namespace quorin::shell
