#include "formats/excel/number_styles.h"

#include <cmath>

namespace quorin::formats::excel {
namespace {

bool is_built_in_date(unsigned id) {
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

/// Letters count only outside "literal text" and [colours], and not after an escape, a space or a fill mark.
bool has_date_part(std::string_view code) {
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (std::string_view{"dmyhsDMYHS"}.find(c) != std::string_view::npos) {
            return true;
        }
        if (c == '"' || c == '[') {
            i = std::min(code.find(c == '"' ? '"' : ']', i + 1), code.size());
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i;
        }
    }
    return false;
}

} // namespace

void NumberStyles::define_format(unsigned id, std::string_view code) {
    shows_date_[id] = has_date_part(code);
}

Cell NumberStyles::cell(double number, std::size_t style) const {
    if (!std::isfinite(number)) {
        return {};
    }
    const unsigned format = style < format_of_style_.size() ? format_of_style_[style] : 0;
    const auto defined = shows_date_.find(format);
    if (defined != shows_date_.end() ? defined->second : is_built_in_date(format)) {
        // Below 1 it is a time of day alone, in either date system.
        return DayCount{number < 1 ? number : number + days_before_epoch_};
    }
    return number;
}

} // namespace quorin::formats::excel
