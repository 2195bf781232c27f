#include "accountant/bring_in.h"

#include "base/text.h"
#include "companies/copy_mode.h"
#include "companies/demo_guards.h"
#include "ledger/accounts.h"
#include "ledger/posting.h"

#include <algorithm>

namespace quorin::accountant {
namespace {

constexpr std::string_view operation = "Bringing in an accountant's changes";

std::string sender_label(const Sender& sender) {
    return text::trim_optional(sender.firm) ? fmt::format("{} ({})", sender.name, *sender.firm) : sender.name;
}

/// Makes one change. Returns why it couldn't be made, if it couldn't; it then leaves nothing behind.
template <class Change>
std::optional<std::string> problem_of(db::Connection& books, Change change) {
    try {
        db::Transaction savepoint{books};
        change();
        savepoint.commit();
        return std::nullopt;
    } catch (const AppError& error) {
        // A full disk can end the whole transaction, and each later change would then commit by itself.
        if (!books.is_in_transaction()) {
            throw;
        }
        return error.text();
    }
}

PreviewAccount bring_in_account(db::Connection& books, const ChangeAccount& account) {
    // Looked for as the chart keeps it, so that an account made from this one is found the next time.
    const auto ours =
        books.find<ChangeAccount>("SELECT name, type FROM accounts WHERE number = ?1", text::trim(account.number));
    if (!ours) {
        const auto problem = problem_of(books, [&] {
            ledger::create_account(books, {account.number, account.name, account.type, account.gifi_code});
        });
        return {account, problem ? AccountStatus::problem : AccountStatus::new_, problem};
    }
    if (ours->type != account.type) {
        return {account, AccountStatus::problem,
                fmt::format("Account {} in your books is a different kind of account ({}). "
                            "Ask your accountant to use another number.",
                            account.number, ours->type)};
    }
    if (ours->name != text::trim(account.name)) {
        return {account, AccountStatus::exists, fmt::format("Already in your books as {}.", ours->name)};
    }
    return {account, AccountStatus::exists};
}

ledger::NewJournalEntry as_journal_entry(db::Connection& books, const ChangeEntry& change) {
    ledger::NewJournalEntry entry{change.date, change.memo};
    for (const auto& line : change.lines) {
        const auto account_id =
            required(ledger::find_account_id(books, text::trim(line.account_number)),
                     "Account {} ({}) isn't in your books.", line.account_number, line.account_name);
        entry.lines.push_back({account_id, line.description, line.debit_cents, line.credit_cents});
    }
    return entry;
}

PreviewEntry bring_in_entry(db::Connection& books, const ChangeEntry& entry, const std::string& from) {
    if (books.exists("SELECT 1 FROM accountant_imports WHERE uid = ?1", entry.uid)) {
        return {entry, EntryStatus::already};
    }
    const auto problem = problem_of(books, [&] {
        const auto id = ledger::post_entry(books, as_journal_entry(books, entry), ledger::Source::manual);
        books.execute("INSERT INTO accountant_imports (uid, journal_entry_id, from_name) VALUES (?1, ?2, ?3)",
                      entry.uid, id, from);
    });
    return {entry, problem ? EntryStatus::problem : EntryStatus::new_, problem};
}

/// Writes as it goes, inside the caller's transaction, so that an entry can use an account of the same file.
ChangesPreview bring_in(db::Connection& books, const ChangesFile& file) {
    companies::refuse_in_copy(books, operation);
    companies::refuse_in_demo(books, operation);
    require(books.exists("SELECT 1 FROM company_info WHERE id = 1 AND books_id = ?1", file.books_id),
            "These changes are for {}'s books, from a copy sent from another company or computer. "
            "They can only go into the books they were sent from.",
            file.company);

    ChangesPreview done{.from = sender_label(file.from), .made_at = file.made_at};
    for (const auto& account : file.accounts) {
        done.accounts.push_back(bring_in_account(books, account));
    }
    for (const auto& entry : file.entries) {
        done.entries.push_back(bring_in_entry(books, entry, done.from));
    }

    using std::ranges::count;
    done.new_accounts = count(done.accounts, AccountStatus::new_, &PreviewAccount::status);
    done.new_entries = count(done.entries, EntryStatus::new_, &PreviewEntry::status);
    done.can_apply = count(done.accounts, AccountStatus::problem, &PreviewAccount::status) == 0 &&
                     count(done.entries, EntryStatus::problem, &PreviewEntry::status) == 0;
    return done;
}

} // namespace

ChangesPreview preview_changes(db::Connection& books, const std::string& path) {
    const auto file = read_changes(platform::checked_path(path));
    const db::Transaction never_committed{books};
    return bring_in(books, file);
}

std::int64_t apply_changes(db::Connection& books, const std::string& path) {
    const auto file = read_changes(platform::checked_path(path));
    db::Transaction transaction{books};
    const auto done = bring_in(books, file);
    require(done.can_apply, "Some of these changes can't be brought in yet. Sort out the ones marked, then try again.");
    transaction.commit();
    return done.new_entries;
}

std::vector<ImportHistoryRow> import_history(db::Connection& books) {
    return books.all<ImportHistoryRow>(R"(
        SELECT from_name AS "from", date(imported_at, 'localtime') AS date, count(*) AS entries
        FROM accountant_imports GROUP BY from_name, date ORDER BY max(imported_at) DESC LIMIT 10)");
}

} // namespace quorin::accountant
