// What the program calls itself.
#pragma once

namespace quorin::platform {

inline constexpr const char* product_name = "Quorin Accounting";
inline constexpr const char* package_name = "quorin-accounting";
/// Names the app folder, so changing it would strand everyone's books.
inline constexpr const char* identifier = "ca.quorin.accounting";

} // namespace quorin::platform
