/*
 * Returns the version as a view of QUORIN_VERSION, without copying.
 */
#include "platform/identity.h"

std::string_view quorin::platform::version() {
    return QUORIN_VERSION;
}
