/*
 * Passes format_dollars in this namespace straight on to money's own.
 */
#include "quickbooks/wording.h"

namespace quorin::quickbooks {

std::string format_dollars(Cents amount) {
    return money::format_dollars(amount);
}

} // namespace quorin::quickbooks
