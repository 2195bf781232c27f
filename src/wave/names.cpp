/*
 * Cleans each distinct raw field on first sight and answers repeats from the map; an empty field
 * never enters it.
 */
#include "wave/names.h"

#include "base/text.h"
#include "quickbooks/cells.h"

namespace quorin::wave {

std::string_view Names::clean(const std::string& field) {
    if (field.empty()) {
        return {};
    }
    const auto [kept, is_new] = by_field_.try_emplace(field);
    if (is_new) {
        kept->second = text::single_spaced(quickbooks::sheet::field_text(field));
    }
    return kept->second;
}

} // namespace quorin::wave
