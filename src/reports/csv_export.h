// Saves the CSV text that a screen has built.
#pragma once

#include "platform/files.h"

namespace quorin::reports {

/// An earlier file of that name stays as it was unless the new one is written whole.
void save_csv(const Path& path, const std::string& contents);

} // namespace quorin::reports
