#include "commands/areas.h"
#include "gst_hst/tax_codes.h"

namespace quorin::commands {

void add_gst_hst_commands(Table& table) {
    table.add("list_tax_codes", {"date"}, on_books(gst_hst::tax_codes::list_for_date));
}

} // namespace quorin::commands
