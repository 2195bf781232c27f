/*
 * Finds an embedded front-end file by its exact path and decompresses it whole on each call.
 */
#include "shell/assets.h"

#include <brotli/decode.h>

#include <algorithm>
#include <cstdint>

namespace quorin::shell {

std::string Asset::contents() const {
    std::string bytes(size, '\0');
    // Goes in as the room in the buffer and comes out as the bytes written.
    auto written = size;
    BrotliDecoderDecompress(brotli.size(), reinterpret_cast<const std::uint8_t*>(brotli.data()), &written,
                            reinterpret_cast<std::uint8_t*>(bytes.data()));
    return bytes;
}

const Asset* find_asset(std::string_view path) {
    const auto table = asset_table();
    const auto found = std::ranges::find(table, path, &Asset::path);
    return found == table.end() ? nullptr : &*found;
}

} // namespace quorin::shell
