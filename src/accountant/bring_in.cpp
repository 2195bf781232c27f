#include "accountant/bring_in.h"

#include "base/text.h"
#include "companies/copy_mode.h"
#include "companies/demo_guards.h"
#include "db/dates.h"
#include "gst_hst/returns.h"
#include "ledger/accounts.h"
#include "ledger/lock_date.h"
#include "ledger/posting.h"
#include "ledger/tax_mapping.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <map>
#include <set>

namespace quorin::accountant {
namespace {

constexpr std::string_view operation = "Bringing in an accountant's changes";

constexpr std::string_view under_another_number =
    "Bring it in under another number below, and the entries on it go there too.";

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

/// Where one copy's accounts are in these books. Each is under its own number, unless the client brought it in under
/// another because these books had given its number to an account of their own; the copy never learns of that, so
/// every later file from it still names the account by the copy's number.
class CopyAccounts {
public:
    CopyAccounts(db::Connection& books, const ChangesFile& file, const Renumberings& renumbered)
        : books_(books), copy_id_(file.copy_id) {
        for (const auto& account : file.accounts) {
            named_.insert(text::trim(account.number));
        }
        for (const auto& entry : file.entries) {
            for (const auto& line : entry.lines) {
                named_.insert(text::trim(line.account_number));
            }
        }
        for (const auto& [number, new_number] : renumbered.value_or(std::vector<AccountRenumbering>{})) {
            asked_.insert_or_assign(text::trim(number), text::trim(new_number));
        }
    }

    PreviewAccount bring_in(const ChangeAccount& account) {
        auto done = place(account);
        if (done.status == AccountStatus::problem) {
            unplaced_.insert(text::trim(account.number));
        }
        return done;
    }

    /// The account that the copy's account of this number is in these books, if any.
    std::optional<RowId> find(std::string_view copy_number) {
        const auto number = text::trim(copy_number);
        if (const auto home = books_.find<RowId>(
                "SELECT account_id FROM accountant_renumbered WHERE copy_id = ?1 AND number = ?2", copy_id_, number)) {
            return home;
        }
        // An account of the books' own may have that number, but it isn't the copy's.
        if (unplaced_.contains(number)) {
            return std::nullopt;
        }
        const auto id = ledger::find_account_id(books_, number);
        // That one is another of the copy's accounts, under the number the client gave it.
        if (id && renumbered_from(*id)) {
            return std::nullopt;
        }
        return id;
    }

    /// How many GIFI codes came into accounts of the client's.
    std::int64_t gifi_codes() const { return gifi_codes_; }

private:
    PreviewAccount place(const ChangeAccount& account) {
        const auto number = text::trim(account.number);
        if (const auto home = renumbered_as(number)) {
            return {account, AccountStatus::exists, fmt::format("Already in your books as account {}.", *home)};
        }
        if (const auto asked = asked_.find(number); asked != asked_.end()) {
            // Moving the rest elsewhere would split the account in two.
            if (const auto ours = merged_before(number)) {
                return {account, AccountStatus::problem,
                        fmt::format("Earlier entries on it came into your {}, so the rest go there too. Choose the "
                                    "file again to bring it in there.",
                                    *ours)};
            }
            const auto problem = problem_of(books_, [&] { create_under(asked->second, account); });
            if (problem) {
                return offer_another_number(account, *problem);
            }
            return {account, AccountStatus::new_, fmt::format("Comes into your books as account {}.", asked->second)};
        }
        // Looked for as the chart keeps it, so that an account made from this one is found the next time.
        const auto ours = books_.find<std::pair<RowId, ChangeAccount>>(
            "SELECT id, number, name, type, gifi_code FROM accounts WHERE number = ?1", number);
        if (!ours) {
            if (!text::is_digits(number, 4)) {
                return offer_another_number(account, fmt::format("An account number has four digits, and {} doesn't. "
                                                                 "Bring it in under a four-digit number below, and the "
                                                                 "entries on it go there too.",
                                                                 number));
            }
            std::optional<RowId> id;
            const auto problem = problem_of(books_, [&] {
                id = ledger::create_account(books_, {account.number, account.name, account.type, account.gifi_code});
            });
            if (id) {
                created_.insert(*id);
            }
            return {account, problem ? AccountStatus::problem : AccountStatus::new_, problem};
        }
        const auto& [id, found] = *ours;
        // Whichever copy it was chosen for: a copy sent before then may have an account of that number of its own.
        if (const auto other = chosen_for_another(id)) {
            return offer_another_number(
                account,
                fmt::format("Account {} in your books is where you brought in your accountant's account {}. {}",
                            account.number, *other, under_another_number));
        }
        if (found.type != account.type) {
            return offer_another_number(account,
                                        fmt::format("Account {} in your books is a different kind of account ({}). {}",
                                                    account.number, found.type, under_another_number));
        }
        if (created_.contains(id)) {
            // Listed twice in one file: it came in with the first.
            return {account, AccountStatus::exists,
                    found.name == text::trim(account.name)
                        ? std::nullopt
                        : std::optional{fmt::format("Already in your books as {}.", found.name)}};
        }
        // The same number and kind: it goes into the client's account. Where the two names differ they may well be two
        // accounts, so the preview says so and, unless earlier entries of the copy already went there, offers to keep
        // them apart.
        PreviewAccount done{account, AccountStatus::exists};
        std::vector<std::string> notes;
        if (found.name != text::trim(account.name)) {
            if (has_entries_of_this_copy(id)) {
                notes.push_back(
                    fmt::format("Goes into your {} {}, as the entries on it did before.", found.number, found.name));
            } else {
                notes.push_back(fmt::format("Goes into your {} {}, and so do the entries on it. To keep them apart, "
                                            "bring it in under another number below.",
                                            found.number, found.name));
                done.free_number = free_number(account);
            }
        }
        if (const auto gifi = take_gifi_code(id, found, account)) {
            notes.push_back(*gifi);
        }
        if (!notes.empty()) {
            done.note = fmt::format("{}", fmt::join(notes, " "));
        }
        return done;
    }

    /// The accountant's GIFI code comes into an account of the client's that has none, and into no other: the client's
    /// own code stays. The copy can't give a GIFI code to the client's accounts, so this is the only way it comes.
    std::optional<std::string> take_gifi_code(RowId id, const ChangeAccount& found, const ChangeAccount& account) {
        const auto theirs = text::trim_optional(account.gifi_code);
        if (!theirs || found.gifi_code == theirs) {
            return std::nullopt;
        }
        if (found.gifi_code) {
            return fmt::format("It keeps your GIFI code {}, where your accountant's account has {}. If theirs is "
                               "right, change it in the Chart of Accounts.",
                               *found.gifi_code, *theirs);
        }
        if (const auto problem = problem_of(books_, [&] { ledger::set_account_gifi(books_, id, theirs); })) {
            return fmt::format("Your accountant's GIFI code {} doesn't come in: {}", *theirs, *problem);
        }
        ++gifi_codes_;
        return fmt::format("It takes your accountant's GIFI code {}, as it has none.", *theirs);
    }

    std::optional<std::string> renumbered_as(const std::string& number) {
        return books_.find<std::string>(R"(
            SELECT a.number FROM accountant_renumbered r CROSS JOIN accounts a ON a.id = r.account_id
            WHERE r.copy_id = ?1 AND r.number = ?2)",
                                        copy_id_, number);
    }

    std::optional<std::string> renumbered_from(RowId id) {
        return books_.find<std::string>(
            "SELECT number FROM accountant_renumbered WHERE copy_id = ?1 AND account_id = ?2", copy_id_, id);
    }

    std::optional<std::string> chosen_for_another(RowId id) {
        return books_.find<std::string>("SELECT number FROM accountant_renumbered WHERE account_id = ?1 LIMIT 1", id);
    }

    /// The client's account of that number, when earlier entries on the copy's account of that number went into it.
    std::optional<std::string> merged_before(const std::string& number) {
        const auto id = ledger::find_account_id(books_, number);
        if (!id || chosen_for_another(*id) || !has_entries_of_this_copy(*id)) {
            return std::nullopt;
        }
        return books_.one<std::string>("SELECT number || ' ' || name FROM accounts WHERE id = ?1", *id);
    }

    /// The copy's uids are its id, a hyphen and a number, so they lie between the id followed by the hyphen and the id
    /// followed by the character after it.
    bool has_entries_of_this_copy(RowId id) {
        return books_.exists(R"(
            SELECT 1 FROM accountant_imports i CROSS JOIN journal_lines l ON l.entry_id = i.journal_entry_id
            WHERE i.uid >= ?1 || '-' AND i.uid < ?1 || '.' AND l.account_id = ?2)",
                             copy_id_, id);
    }

    void create_under(const std::string& new_number, const ChangeAccount& account) {
        require(text::is_digits(new_number, 4), "An account number has four digits, and {} doesn't.", new_number);
        require(!named_.contains(new_number),
                "Your accountant's file has an account {} of its own, so choose another number.", new_number);
        const auto id = ledger::create_account(books_, {new_number, account.name, account.type, account.gifi_code});
        created_.insert(id);
        books_.execute("INSERT INTO accountant_renumbered (copy_id, number, account_id) VALUES (?1, ?2, ?3)", copy_id_,
                       text::trim(account.number), id);
    }

    PreviewAccount offer_another_number(const ChangeAccount& account, std::string problem) {
        return {account, AccountStatus::problem, std::move(problem), free_number(account)};
    }

    /// The first number after the account's own, or else before it, that neither these books nor the file use, and
    /// that no other account of this preview was offered.
    std::optional<std::string> free_number(const ChangeAccount& account) {
        const auto number = text::trim(account.number);
        const int first_of_kind =
            1000 *
            (1 + static_cast<int>(from_text<ledger::AccountType>(account.type).value_or(ledger::AccountType::expense)));
        const int own = text::is_digits(number, 4) ? std::stoi(number) : first_of_kind;
        const auto is_free = [&](int candidate) {
            const auto text = fmt::format("{:04}", candidate);
            return !named_.contains(text) && !offered_.contains(text) && !ledger::find_account_id(books_, text);
        };
        for (const int step : {1, -1}) {
            for (int candidate = own + step; candidate >= 1000 && candidate <= 9999; candidate += step) {
                if (is_free(candidate)) {
                    const auto text = fmt::format("{:04}", candidate);
                    offered_.insert(text);
                    return text;
                }
            }
        }
        return std::nullopt;
    }

    db::Connection& books_;
    std::string copy_id_;
    std::set<std::string> named_;    ///< Every number the file uses, for accounts and lines.
    std::set<std::string> offered_;  ///< Free numbers offered so far.
    std::set<std::string> unplaced_; ///< The file's accounts that can't come in as they stand.
    std::set<RowId> created_;        ///< Made from the file's accounts.
    std::map<std::string, std::string> asked_;
    std::int64_t gifi_codes_ = 0;
};

ledger::NewJournalEntry as_journal_entry(db::Connection& books, CopyAccounts& accounts, const ChangeEntry& change) {
    ledger::NewJournalEntry entry{change.date, change.memo};
    for (const auto& line : change.lines) {
        const auto account_id = required(accounts.find(line.account_number), "Account {} ({}) isn't in your books.",
                                         line.account_number, line.account_name);
        const auto [label, is_active] = books.one<std::pair<std::string, bool>>(
            "SELECT number || ' ' || name, is_active FROM accounts WHERE id = ?1", account_id);
        // Not "ask your accountant to use another": the entry has gone to the client already, and every later file
        // carries it as it stands.
        require(is_active,
                "Account {} is inactive in your books. Make it active again in the Chart of Accounts, then choose this "
                "file again.",
                label);
        entry.lines.push_back({account_id, line.description, line.debit_cents, line.credit_cents});
    }
    return entry;
}

gst_hst::GstHstFigures live_figures(db::Connection& books, const reports::Period& period) {
    return gst_hst::period_figures(gst_hst::sum_periods(books, std::span{&period, 1}).front());
}

/// The filed GST/HST returns whose figures a file's entries change. An entry's own part is read from its day alone,
/// and each period's figures once, after the whole file, so that filed returns cost a preview little.
class FiledReturns {
public:
    explicit FiledReturns(db::Connection& books) : books_(books) {}

    /// Posts the entry of `preview` through `post`, and notes whether it changed a filed return's figures.
    template <class Post>
    void post(std::size_t preview, const std::string& date, Post post) {
        const auto filed = books_.find<std::pair<Date, Date>>(R"(
            SELECT period_start, period_end FROM gst_hst_returns
            WHERE voided_at IS NULL AND period_start <= ?1 AND period_end >= ?1)",
                                                              date);
        if (!filed) {
            post();
            return;
        }
        const auto day = db::require_date(date);
        const reports::Period its_day{day, day};
        const auto before = live_figures(books_, its_day);
        post();
        const auto after = live_figures(books_, its_day);
        if (after.sales_cents != before.sales_cents || after.collected_cents != before.collected_cents ||
            after.itc_cents != before.itc_cents) {
            changed_.emplace_back(preview, reports::Period{filed->first, filed->second});
        }
    }

    /// Puts first among the notices of each new entry that changed a filed return what its period will show, with the
    /// whole file brought in, against what was filed.
    void tell(std::vector<PreviewEntry>& entries) {
        std::map<Date, std::optional<std::string>> notices;
        for (const auto& [preview, period] : changed_) {
            auto& entry = entries[preview];
            if (entry.status != EntryStatus::new_) {
                continue;
            }
            if (!notices.contains(period.from)) {
                notices[period.from] = notice_of(period);
            }
            if (const auto& notice = notices[period.from]) {
                entry.notices.insert(entry.notices.begin(), *notice);
            }
        }
    }

private:
    std::optional<std::string> notice_of(const reports::Period& period) {
        const auto live = live_figures(books_, period);
        const auto [sales, collected, itc, net] =
            gst_hst::filed_returns(books_, {period.from, period.from}).at(period.from).figures;
        std::vector<std::string> differences;
        const auto compare = [&](std::string_view figure, Cents now, Cents then) {
            if (now != then) {
                differences.push_back(fmt::format("{} of {} (filed: {})", figure, money::format_dollars(now),
                                                  money::format_dollars(then)));
            }
        };
        compare("net tax", live.net_cents, net);
        compare("GST/HST collected", live.collected_cents, collected);
        compare("ITCs", live.itc_cents, itc);
        compare("sales and other revenue", live.sales_cents, sales);
        if (differences.empty()) {
            return std::nullopt;
        }
        return fmt::format("It changes the GST/HST period {} to {}, which you've filed: with this file brought in, the "
                           "books will show {}. Then record the change as an adjustment of that return on its GST/HST "
                           "screen and ask the CRA to adjust the return you sent, or undo filing it and file it again.",
                           period.from, period.to, fmt::join(differences, ", "));
    }

    db::Connection& books_;
    std::vector<std::pair<std::size_t, reports::Period>> changed_;
};

/// What an entry just posted changes in the reconciliations of its accounts, which the ledger doesn't show.
std::vector<std::string> reconciliation_notices(db::Connection& books, const ledger::NewJournalEntry& entry) {
    std::vector<std::string> notices;
    std::set<RowId> seen;
    for (const auto& line : entry.lines) {
        if (!seen.insert(line.account_id).second) {
            continue;
        }
        const auto reconciled = books.find<std::pair<std::string, Date>>(R"(
            SELECT a.number || ' ' || a.name, max(r.statement_date)
            FROM reconciliations r CROSS JOIN accounts a ON a.id = r.account_id
            WHERE r.account_id = ?1 AND r.status = 'finished' AND r.statement_date >= ?2
            GROUP BY a.id)",
                                                                         line.account_id, entry.date);
        if (reconciled) {
            const auto& [label, statement_date] = *reconciled;
            notices.push_back(fmt::format(
                "It changes {0} on or before {1}, the statement date of its last finished reconciliation, so the "
                "account will no longer agree with that statement. It waits in the next reconciliation of {0}, to be "
                "ticked when your statement shows it.",
                label, statement_date));
        }
    }
    return notices;
}

PreviewEntry bring_in_entry(db::Connection& books, CopyAccounts& accounts, FiledReturns& returns, std::size_t preview,
                            const ChangeEntry& entry, const std::string& from) {
    if (books.exists("SELECT 1 FROM accountant_imports WHERE uid = ?1", entry.uid)) {
        return {entry, EntryStatus::already};
    }
    std::vector<std::string> notices;
    const auto problem = problem_of(books, [&] {
        const auto journal = as_journal_entry(books, accounts, entry);
        // The accountant's copy takes entries there, so that their work for a period the client has closed can reach
        // the client, who decides whether to open it again.
        const auto date = db::require_date(entry.date);
        if (const auto lock = ledger::lock_covering(books, date)) {
            refuse("It's dated in the period your books are locked through ({}), which you've closed. If you agree to "
                   "the change, move the lock date in Settings to {} or earlier, then choose this file again.",
                   *lock, date.plus_days(-1));
        }
        returns.post(preview, entry.date, [&] {
            const auto id = ledger::post_entry(books, journal, ledger::Source::manual);
            books.execute("INSERT INTO accountant_imports (uid, journal_entry_id, from_name) VALUES (?1, ?2, ?3)",
                          entry.uid, id, from);
        });
        notices = reconciliation_notices(books, journal);
    });
    if (problem) {
        return {entry, EntryStatus::problem, problem};
    }
    return {entry, EntryStatus::new_, std::nullopt, std::move(notices)};
}

/// Writes as it goes, inside the caller's transaction, so that an entry can use an account of the same file.
ChangesPreview bring_in(db::Connection& books, const ChangesFile& file, const Renumberings& renumbered) {
    companies::refuse_in_copy(books, operation);
    companies::refuse_in_demo(books, operation);
    require(books.exists("SELECT 1 FROM company_info WHERE id = 1 AND books_id = ?1", file.books_id),
            "These changes are for {}'s books, from a copy sent from another company or computer. "
            "They can only go into the books they were sent from.",
            file.company);

    ChangesPreview done{.from = sender_label(file.from), .made_at = file.made_at};
    CopyAccounts accounts{books, file, renumbered};
    for (const auto& account : file.accounts) {
        done.accounts.push_back(accounts.bring_in(account));
    }
    FiledReturns returns{books};
    for (const auto& entry : file.entries) {
        done.entries.push_back(bring_in_entry(books, accounts, returns, done.entries.size(), entry, done.from));
    }
    returns.tell(done.entries);

    using std::ranges::count;
    done.new_accounts = count(done.accounts, AccountStatus::new_, &PreviewAccount::status);
    done.new_gifi_codes = accounts.gifi_codes();
    done.new_entries = count(done.entries, EntryStatus::new_, &PreviewEntry::status);
    done.can_apply = count(done.accounts, AccountStatus::problem, &PreviewAccount::status) == 0 &&
                     count(done.entries, EntryStatus::problem, &PreviewEntry::status) == 0;
    return done;
}

} // namespace

ChangesPreview preview_changes(db::Connection& books, const std::string& path, const Renumberings& renumbered) {
    std::string digest;
    const auto file = read_changes(platform::checked_path(path), digest);
    const db::Transaction never_committed{books};
    auto preview = bring_in(books, file, renumbered);
    preview.digest = std::move(digest);
    return preview;
}

std::int64_t apply_changes(db::Connection& books, const std::string& path, const std::string& digest,
                           const Renumberings& renumbered) {
    std::string read;
    const auto file = read_changes(platform::checked_path(path), read);
    // What is brought in is what the preview showed: the file may have been changed since, or another put in its
    // place, as a folder kept in step by another program does.
    require(read == digest,
            "That file has changed since its changes were shown, so nothing was brought in. Choose it again to see "
            "them.");
    db::Transaction transaction{books};
    const auto done = bring_in(books, file, renumbered);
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
