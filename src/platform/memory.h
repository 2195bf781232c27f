// Tuning of the C library's allocator.
#pragma once

namespace quorin::platform {

/// Call first thing in main(). By default each long list's memory is handed back to the system when the reply has been
/// sent, and faulted in again page by page for the next one.
void keep_freed_memory();

} // namespace quorin::platform
