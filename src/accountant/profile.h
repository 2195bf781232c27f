// Who the accountant is. It belongs to this computer's user, and is the same for every client.
#pragma once

#include "accountant/changes_file.h"

namespace quorin::accountant {

/// The name is empty until one has been saved.
Sender read_profile(const Path& app_folder);
void set_profile(const Path& app_folder, const Sender& profile);

} // namespace quorin::accountant
