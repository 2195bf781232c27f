#include "quickbooks/wording.h"

namespace quorin::quickbooks {

std::string format_dollars(Cents amount) {
    auto text = money::format_cents(amount);
    const auto first_digit = text.find('$') + 1;
    for (auto group = text.find('.'); group > first_digit + 3; group -= 3) {
        text.insert(group - 3, ",");
    }
    return text;
}

} // namespace quorin::quickbooks
