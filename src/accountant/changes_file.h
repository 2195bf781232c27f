// The file that carries an accountant's entries and accounts back to the client. It is JSON, and names accounts by
// number, because row ids differ between the copy and the client's books.
#pragma once

#include "base/money.h"
#include "base/record.h"
#include "platform/files.h"

namespace quorin::accountant {

struct Sender {
    std::string name;
    std::optional<std::string> firm;
};
QUORIN_RECORD(Sender, name, firm)

struct ChangeAccount {
    std::string number;
    std::string name;
    std::string type;
    std::optional<std::string> gifi_code;
};
QUORIN_RECORD(ChangeAccount, number, name, type, gifi_code)

struct ChangeLine {
    std::string account_number;
    std::string account_name;
    std::string description;
    Cents debit_cents;
    Cents credit_cents;
};
QUORIN_RECORD(ChangeLine, account_number, account_name, description, debit_cents, credit_cents)

struct ChangeEntry {
    std::string uid; ///< The same in every file made from one copy.
    std::string date;
    std::string memo;
    std::vector<ChangeLine> lines;
};
QUORIN_RECORD(ChangeEntry, uid, date, memo, lines)

inline constexpr std::string_view changes_format = "quorin-accounting-changes";
inline constexpr std::uint32_t changes_version = 1;

struct ChangesFile {
    std::string format{changes_format};
    std::uint32_t version = changes_version;
    std::string books_id;
    std::string copy_id;
    std::string company;
    Sender from;
    std::string made_at;
    std::vector<ChangeAccount> accounts;
    std::vector<ChangeEntry> entries;
};
QUORIN_RECORD(ChangesFile, format, version, books_id, copy_id, company, from, made_at, accounts, entries)

void write_changes(const Path& path, const ChangesFile& changes);

/// Checks the form alone. Whether the dates, amounts and accounts make sense is for the ledger to say.
ChangesFile read_changes(const Path& path);
/// The same, with the digest of the bytes that were read.
ChangesFile read_changes(const Path& path, std::string& digest);

} // namespace quorin::accountant
