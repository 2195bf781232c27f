/*
 * Turns a GIFI code into a form line by scanning one ordered table of inclusive ranges, which
 * `effective_line` consults only when no line was chosen.
 */
#include "t2125/lines.h"

#include <charconv>

namespace quorin::t2125 {
namespace {

struct Mapping {
    unsigned first_code;
    unsigned last_code;
    std::string_view line;
};

/// The first match wins, so an exception stands before the range that holds it.
constexpr Mapping mappings[] = {
    {8000, 8089, "8000"},   {8090, 8299, "8230"},   {8300, 8300, "8500"},   {8500, 8500, "8500"}, {8320, 8339, "8320"},
    {8340, 8359, "8340"},   {8360, 8369, "8360"},   {8301, 8519, "8450"},   {8520, 8522, "8521"}, {8523, 8523, "8523"},
    {8570, 8570, left_off}, {8650, 8650, left_off}, {8670, 8670, left_off}, {8811, 8811, "8811"}, {8590, 8611, "8590"},
    {8620, 8622, "9060"},   {8690, 8691, "8690"},   {8710, 8716, "8710"},   {8760, 8764, "8760"}, {8810, 8813, "8810"},
    {8860, 8869, "8860"},   {8870, 8872, "8871"},   {8910, 8914, "8910"},   {8960, 8964, "8960"}, {9060, 9066, "9060"},
    {9180, 9180, "9180"},   {9224, 9224, "9224"},   {9200, 9201, "9200"},   {9220, 9225, "9220"}, {9275, 9275, "9275"},
    {9281, 9284, "9281"},   {8524, 9369, "9270"},   {9370, 9999, left_off},
};

} // namespace

std::optional<std::string> line_for_gifi(std::string_view gifi_code) {
    gifi_code.remove_prefix(gifi_code.starts_with('+') ? 1 : 0);
    const char* end = gifi_code.data() + gifi_code.size();
    unsigned code = 0;
    // A minus sign or a letter stops the parse short of the end. Empty text and a number too large
    // for `unsigned` do reach it, but leave `code` at 0, which no range holds.
    if (std::from_chars(gifi_code.data(), end, code).ptr != end) {
        return std::nullopt;
    }
    // 8500 also lies in 8301 to 8519, but its own row stands earlier and gives "8500", not "8450".
    // The rows leave no gap from 8000 to 9999, so 9400 gives `left_off`, and 7999 nothing.
    for (const auto& mapping : mappings) {
        if (code >= mapping.first_code && code <= mapping.last_code) {
            return std::string{mapping.line};
        }
    }
    return std::nullopt;
}

std::optional<std::string> effective_line(const std::optional<std::string>& chosen_line,
                                          const std::optional<std::string>& gifi_code) {
    // A chosen "0000" wins too, whatever the code says.
    return chosen_line || !gifi_code ? chosen_line : line_for_gifi(*gifi_code);
}

} // namespace quorin::t2125
