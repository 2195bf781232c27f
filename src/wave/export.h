// What Wave's "Export all transactions as CSV" holds: every journal line, and the lists of vendors and customers.
#pragma once

#include "base/date.h"
#include "base/money.h"
#include "platform/files.h"
#include "wave/names.h"

#include <vector>

namespace quorin::wave {

/// The views are of the export's `names`.
struct Line {
    std::string_view account_name;
    std::string_view account_group;
    std::string_view account_type;
    std::string_view account_id;
    std::string description;
    Cents net_debit_cents; ///< Negative for a credit.
    std::string_view customer;
    std::string_view vendor;
};

struct Transaction {
    std::string id;
    std::string date; ///< As it was written, which may be no date at all.
    std::string description;
    std::vector<Line> lines;
};

struct Contact {
    std::string name;
    std::optional<std::string> contact_name;
    std::optional<std::string> email;
    std::optional<std::string> phone;
    std::optional<std::string> address_line1;
    std::optional<std::string> address_line2;
    std::optional<std::string> city;
    std::optional<std::string> province;
    std::optional<std::string> postal_code;
    std::optional<std::string> account_number;
};

struct Export {
    Names names;
    std::vector<Transaction> transactions; ///< By date, and never empty.
    std::vector<Contact> vendors;
    std::vector<Contact> customers;
    std::vector<std::string> notes;
    // Of the dates that can be read.
    std::optional<Date> first_date;
    std::optional<Date> last_date;
    /// Of the files as they were read, so that an import knows them for the ones its preview read.
    std::string digest;
};

/// From the ZIP, or from the accounting file and the files beside it.
Export read_export(const Path& path);

/// Why the transaction can't be posted, to go inside a sentence. Nothing when it can.
std::optional<std::string_view> check_transaction(const Transaction& transaction);

} // namespace quorin::wave
