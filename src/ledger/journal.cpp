#include "ledger/journal.h"

#include "companies/copy_mode.h"
#include "ledger/accounts.h"
#include "ledger/lock_date.h"

#include <fmt/format.h>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace quorin::ledger {
namespace {

const std::string select_entries =
    "SELECT id, date, memo, source, CASE WHEN source = 'manual_void' THEN source_id END AS reverses "
    "FROM journal_entries ";

std::string accounts_of(const JournalEntry& entry, Cents JournalLine::* side) {
    std::vector<std::string> labels;
    for (const auto& line : entry.lines) {
        if (line.*side != Cents{}) {
            labels.push_back(fmt::format("{} · {}", line.account_number, line.account_name));
        }
    }
    return fmt::format("{}", fmt::join(labels.begin(), labels.end(), " and "));
}

/// A pay-back to the owner is its journal entry and nothing more, so there is no record to send the user to: the
/// entry that undoes it is said instead.
[[noreturn]] void refuse_pay_back(const JournalEntry& entry) {
    const auto amount = money::sum(entry.lines, &JournalLine::debit_cents);
    refuse("This entry paid the owner back, and a pay-back has no record of its own to change or void. To cancel it, "
           "post a journal entry that debits {} and credits {} by {}.",
           accounts_of(entry, &JournalLine::credit_cents), accounts_of(entry, &JournalLine::debit_cents), amount);
}

/// Entries made by hand, and the transactions of another program's books that came in as they stood there. Every
/// other entry is a record's, which changes it.
bool is_the_journals(Source source) {
    return source == Source::manual || source == Source::wave;
}

/// The entries among these that the Wave import brought in, in one pass.
std::unordered_set<RowId> imported_from_wave(db::Connection& books, const std::string& from, const std::string& to) {
    std::unordered_set<RowId> imported;
    for (const auto id : books.rows<RowId>(R"(
        SELECT w.journal_entry_id FROM wave_imports w CROSS JOIN journal_entries e ON e.id = w.journal_entry_id
        WHERE e.date BETWEEN ?1 AND ?2)",
                                           from, to)) {
        imported.insert(id);
    }
    return imported;
}

bool is_from_wave(db::Connection& books, RowId id) {
    return books.exists("SELECT 1 FROM wave_imports WHERE journal_entry_id = ?1", id);
}

/// The import made what each customer and vendor owes of the lines that its transactions put on Accounts Receivable
/// and Payable, as opening documents. Those balances rest on such a line: were it changed or voided, the account
/// would no longer be what the customers or vendors owe.
const JournalLine* line_balances_rest_on(const JournalEntry& entry, bool is_imported) {
    const auto found = std::ranges::find_if(entry.lines, [](const JournalLine& line) {
        return line.account_number == account_number::receivables || line.account_number == account_number::payables;
    });
    return is_imported && found != entry.lines.end() ? &*found : nullptr;
}

void mark_changeable(JournalEntry& entry, bool is_imported) {
    entry.is_changeable = is_the_journals(entry.source) && line_balances_rest_on(entry, is_imported) == nullptr;
}

/// `verb` is what the user is trying to have done: "changed" or "voided".
void check_editable(db::Connection& books, RowId id, std::string_view verb) {
    const auto entry = get_entry(books, id);
    require(entry.source != Source::manual_void, "This entry voids entry #{}, so it can't be {}.",
            entry.reverses.value_or(0), verb);
    if (entry.source == Source::owner_reimbursement) {
        refuse_pay_back(entry);
    }
    require(is_the_journals(entry.source),
            "This entry was made by another part of the program, so it can't be {} here. "
            "Change or void the record that made it instead.",
            verb);
    if (const auto* line = line_balances_rest_on(entry, is_from_wave(books, id))) {
        const bool is_receivable = line->account_number == account_number::receivables;
        refuse("This entry came in from Wave, and what your {} rests on its line on {} · {}, so it can't be {} "
               "here. Change it through the {} instead.",
               is_receivable ? "customers owe" : "vendors are owed", line->account_number, line->account_name, verb,
               is_receivable ? "customer's invoices, payments and credit notes"
                             : "vendor's bills, payments and credits");
    }
    require(!entry.voided_by, "This entry has been voided.");
    companies::check_entry_editable(books, id);
    check_lock_date(books, entry.date);
    if (const auto reconciliation = ticked_in(books, id)) {
        refuse("This entry is ticked in the reconciliation of {}, so it can't be {}. "
               "Untick it there first (or undo that reconciliation).",
               *reconciliation, verb);
    }
}

} // namespace

JournalEntry get_entry(db::Connection& books, RowId id) {
    auto entry =
        required(books.find<JournalEntry>(select_entries + "WHERE id = ?1", id), "That journal entry doesn't exist.");
    // A void has the date of its entry, and dates have an index where sources don't.
    entry.voided_by = books.find<RowId>(
        "SELECT id FROM journal_entries WHERE date = ?1 AND source = 'manual_void' AND source_id = ?2", entry.date, id);
    entry.lines = books.all<JournalLine>(R"(
        SELECT l.account_id, a.number AS account_number, a.name AS account_name, l.description, l.debit_cents,
               l.credit_cents
        FROM journal_lines l JOIN accounts a ON a.id = l.account_id
        WHERE l.entry_id = ?1 ORDER BY l.id)",
                                         id);
    mark_changeable(entry, is_from_wave(books, id));
    return entry;
}

std::vector<JournalEntry> list_entries(db::Connection& books, const std::string& from, const std::string& to) {
    auto entries = books.all<JournalEntry>(select_entries + "WHERE date BETWEEN ?1 AND ?2 ORDER BY date, id", from, to);

    std::unordered_map<RowId, JournalEntry*> by_id{entries.size()};
    for (auto& entry : entries) {
        by_id.emplace(entry.id, &entry);
    }
    // A void has the date of its entry, so both are in the list.
    for (const auto& entry : entries) {
        if (const auto voided = by_id.find(entry.reverses.value_or(0)); voided != by_id.end()) {
            voided->second->voided_by = entry.id;
        }
    }

    for (auto [entry_id, line] : books.rows<std::pair<RowId, JournalLine>>(R"(
        SELECT e.id, l.account_id, a.number AS account_number, a.name AS account_name, l.description, l.debit_cents,
               l.credit_cents
        FROM journal_entries e
        CROSS JOIN journal_lines l ON l.entry_id = e.id
        CROSS JOIN accounts a ON a.id = l.account_id
        WHERE e.date BETWEEN ?1 AND ?2 ORDER BY e.date, e.id, l.id)",
                                                                           from, to)) {
        by_id.at(entry_id)->lines.push_back(std::move(line));
    }
    const auto imported = imported_from_wave(books, from, to);
    for (auto& entry : entries) {
        mark_changeable(entry, imported.contains(entry.id));
    }
    return entries;
}

RowId post_journal_entry(db::Connection& books, const NewJournalEntry& entry) {
    db::Transaction transaction{books};
    const auto id = post_entry(books, entry, Source::manual);
    transaction.commit();
    return id;
}

void update_entry(db::Connection& books, RowId id, const NewJournalEntry& entry) {
    db::Transaction transaction{books};
    check_editable(books, id, "changed");
    rewrite_entry(books, id, entry);
    transaction.commit();
}

RowId void_entry(db::Connection& books, RowId id) {
    db::Transaction transaction{books};
    check_editable(books, id, "voided");
    const auto reversal_id = reverse_entry(books, id, Source::manual_void, id);
    transaction.commit();
    return reversal_id;
}

std::optional<std::string> ticked_in(db::Connection& books, RowId entry_id) {
    return books.find<std::string>(R"sql(
        SELECT a.number || ' · ' || a.name || ' (statement dated ' || r.statement_date || ')'
        FROM journal_lines l
        JOIN reconciliations r ON r.id = l.reconciliation_id
        JOIN accounts a ON a.id = r.account_id
        WHERE l.entry_id = ?1 LIMIT 1)sql",
                                   entry_id);
}

} // namespace quorin::ledger
