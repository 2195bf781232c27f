// Debian's {fmt} was built by g++, which spells the name of this one function differently from Clang.
#define FMT_HEADER_ONLY
#include <fmt/format.h>

auto* vformat_to_as_clang_names_it = &fmt::detail::vformat_to<char>;
