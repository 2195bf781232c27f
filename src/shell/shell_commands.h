// The commands that the shell itself answers.
#pragma once

#include "commands/table.h"

#include <gtk/gtk.h>

namespace quorin::shell {

commands::Table shell_commands(GtkWindow* window);

} // namespace quorin::shell
