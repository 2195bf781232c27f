/*
 * Gathers what an accountant has added to a copy and writes it to a changes file. `changes` reads
 * the copy's state, which sets the line between the client's rows and the accountant's, and
 * `export_changes` builds on its result, so a listing and a file hold the same entries. Books that
 * aren't a copy are refused before accounts or entries are read.
 */
#include "accountant/copy_changes.h"

#include "base/text.h"
#include "companies/copy_mode.h"
#include "ledger/journal.h"

#include <algorithm>

namespace quorin::accountant {
namespace {

ChangeEntry as_change(const ledger::JournalEntry& entry, std::string_view copy_id) {
    // With copy id "ab12", entry 57 becomes "ab12-57". Both parts must stay as they are between
    // exports, or the uid would change.
    ChangeEntry change{.uid = fmt::format("{}-{}", copy_id, entry.id), .date = entry.date.iso(), .memo = entry.memo};
    for (const auto& line : entry.lines) {
        change.lines.push_back(
            {line.account_number, line.account_name, line.description, line.debit_cents, line.credit_cents});
    }
    return change;
}

} // namespace

CopyChanges changes(db::Connection& books) {
    const auto copy = required(companies::copy_state(books), "These aren't an accountant's copy of someone's books.");
    // Row ids above the base are the accountant's: with a base of 40, account 41 is the first
    // taken.
    CopyChanges added{
        .accounts = books.all<ChangeAccount>(
            "SELECT number, name, type, gifi_code FROM accounts WHERE id > ?1 ORDER BY number", copy.base_account_id),
    };
    for (const auto& [id, sent] : companies::own_entries(books, copy)) {
        added.entries.push_back({id, sent, as_change(ledger::get_entry(books, id), copy.copy_id)});
    }
    // ISO dates sort correctly as text, and the stable sort keeps one day's entries in the order
    // they were gathered.
    std::ranges::stable_sort(added.entries, {}, [](const CopyChangeEntry& own) { return own.entry.date; });
    return added;
}

std::int64_t export_changes(db::Connection& books, const Path& path, const Sender& profile) {
    const Sender from{text::trim(profile.name), text::trim_optional(profile.firm)};
    require(!from.name.empty(), "Enter your name, so your client knows who the changes are from.");
    const auto added = changes(books);
    require(!added.accounts.empty() || !added.entries.empty(),
            "You haven't added any journal entries or accounts to send yet.");

    auto file = books.one<ChangesFile>(R"(
        SELECT books_id, copy_id, name AS company, datetime('now', 'localtime') AS made_at
        FROM company_info WHERE id = 1)");
    file.from = from;
    file.accounts = added.accounts;

    // The marks last only if the file was written.
    db::Transaction transaction{books};
    for (const auto& own : added.entries) {
        file.entries.push_back(own.entry);
        books.execute("INSERT OR IGNORE INTO accountant_sent (journal_entry_id) VALUES (?1)", own.entry_id);
    }
    write_changes(path, file);
    transaction.commit();
    // Accounts aren't counted, so a file of new accounts alone returns 0.
    return std::ssize(file.entries);
}

} // namespace quorin::accountant
