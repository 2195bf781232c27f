/*
 * Binds the commands that keep recurring entries, list those due, and post or skip them, all on
 * the open books with no module named.
 */
#include "commands/areas.h"
#include "recurring/entries.h"
#include "recurring/occurrences.h"

namespace quorin::commands {

void add_recurring_commands(Table& table) {
    table.add("create_recurring", {"input"}, on_books(recurring::create));
    table.add("update_recurring", {"id", "input"}, on_books(recurring::update));
    table.add("delete_recurring", {"id"}, on_books(recurring::remove));
    table.add("get_recurring", {"id"}, on_books(recurring::get));
    table.add("list_recurring", {}, on_books(recurring::list));
    table.add("due_recurring", {"today"}, on_books(recurring::due));
    table.add("post_recurring", {"id", "entry"}, on_books(recurring::post));
    // Takes several ids and no entries, where `post_recurring` takes one id with the entry to
    // post.
    table.add("post_recurring_as_is", {"ids"}, on_books(recurring::post_as_is));
    table.add("skip_recurring", {"id"}, on_books(recurring::skip));
    table.add("post_and_repeat", {"entry", "input"}, on_books(recurring::post_and_repeat));
}

} // namespace quorin::commands
