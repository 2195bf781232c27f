/*
 * Binds a preview and an import each for QuickBooks and Wave, all on the open books; the imports
 * take a plan, the previews what was chosen.
 */
#include "commands/areas.h"
#include "quickbooks/import.h"
#include "quickbooks/preview.h"
#include "wave/import.h"
#include "wave/preview.h"

namespace quorin::commands {

void add_import_commands(Table& table) {
    table.add("quickbooks_preview", {"files"}, on_books(quickbooks::preview));
    table.add("quickbooks_import", {"plan", "today"}, on_books(quickbooks::import));
    table.add("wave_preview", {"path"}, on_books(wave::preview));
    table.add("wave_import", {"plan"}, on_books(wave::import));
}

} // namespace quorin::commands
