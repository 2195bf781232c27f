/*
 * Raises glibc's thresholds, so that freed blocks under 32 MiB mostly stay for reuse.
 */
#include "platform/memory.h"

#include <malloc.h>

namespace quorin::platform {

void keep_freed_memory() {
    constexpr int mebibyte = 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, 32 * mebibyte);
    mallopt(M_TRIM_THRESHOLD, 64 * mebibyte);
}

} // namespace quorin::platform
