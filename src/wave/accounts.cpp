/*
 * Decides from the group, type and name on a Wave line which account of the chart it should go to.
 * The three texts are normalised once into an `AccountKind`, whose tests settle both the account's
 * type and any fixed number its role has. `map_account` looks for that number first, then for the
 * name among accounts of the same type, and hands the result to the chart for a proposal. The same
 * tests serve the import later, to total unpaid balances and to keep provincial tax out of the
 * GST/HST accounts.
 */
#include "wave/accounts.h"

#include "base/text.h"
#include "quickbooks/cells.h"

#include <algorithm>
#include <cctype>

namespace quorin::wave {
namespace {

namespace account_number = ledger::account_number;
using ledger::AccountType;
using quickbooks::sheet::normalize;

// Matches inside words too, so "owner" is found in "owners". Short tax names go through `has_word`
// instead, or "rst" would be found in "first".
bool mentions(std::string_view text, std::initializer_list<std::string_view> phrases) {
    return std::ranges::any_of(phrases, [&](auto phrase) { return text.find(phrase) != std::string_view::npos; });
}

/// Whether any word of the name, split at anything but letters and digits, is one of these.
bool has_word(std::string_view name, std::initializer_list<std::string_view> wanted) {
    std::string word;
    bool found = false;
    const auto end_word = [&] {
        found = found || std::ranges::find(wanted, word) != wanted.end();
        word.clear();
    };
    for (const char c : name) {
        // The cast matters for accented letters: `std::isalnum` is undefined for a negative
        // `char`.
        if (std::isalnum(static_cast<unsigned char>(c))) {
            word += c;
        } else {
            end_word();
        }
    }
    // The last word has no separator after it to end it: in "gst/hst", the slash ends "gst", and
    // this ends "hst".
    end_word();
    return found;
}

std::optional<AccountType> type_of_group(std::string_view group) {
    constexpr std::pair<std::string_view, AccountType> groups[] = {
        {"asset", AccountType::asset},         {"assets", AccountType::asset},
        {"liability", AccountType::liability}, {"liabilities", AccountType::liability},
        {"equity", AccountType::equity},       {"income", AccountType::revenue},
        {"expense", AccountType::expense},     {"expenses", AccountType::expense},
    };
    for (const auto& [name, type] : groups) {
        if (name == group) {
            return type;
        }
    }
    return std::nullopt;
}

std::optional<AccountType> chart_type(const AccountKind& kind) {
    // Asked before the group, which is "asset" for such a card and would make a debt an asset.
    if (kind.is_credit_card()) {
        return AccountType::liability;
    }
    const auto type = type_of_group(kind.group);
    // A group that isn't known stays without a type, even if its type text mentions cost of goods
    // sold.
    return type == AccountType::expense && mentions(kind.type, {"cost of goods sold"}) ? AccountType::cost_of_sales
                                                                                       : type;
}

std::optional<std::string_view> fixed_number(const AccountKind& kind) {
    const bool is_owners = mentions(kind.type, {"owner"});
    // The first rule that holds wins, so order matters: an owner's account named "contributions
    // and drawings" goes to drawings, not capital.
    const std::pair<bool, std::string_view> rules[] = {
        {kind.is_payable(), account_number::payables},
        {kind.is_receivable(), account_number::receivables},
        {kind.group == "asset" && kind.type == "cash and bank" && quickbooks::names_main_chequing(kind.name),
         account_number::chequing},
        {kind.is_gst_hst(), account_number::gst_hst_collected},
        {kind.type.starts_with("retained earnings") || kind.name == "retained earnings",
         account_number::retained_earnings},
        {kind.group == "equity" && mentions(kind.name, {"opening balance"}), account_number::opening_balance_equity},
        {is_owners && mentions(kind.name, {"drawing", "dividend"}), account_number::drawings},
        {is_owners && mentions(kind.name, {"investment", "contribution", "capital"}), account_number::capital},
    };
    for (const auto& [holds, number] : rules) {
        if (holds) {
            return number;
        }
    }
    return std::nullopt;
}

std::vector<std::string> preferred_numbers(const Line& line, const AccountKind& kind) {
    std::vector<std::string> numbers;
    // Wave's own id comes first, so a card with an id of at most 10 bytes lists it ahead of 2410.
    if (!line.account_id.empty() && line.account_id.size() <= 10) {
        numbers.emplace_back(line.account_id);
    }
    if (kind.is_credit_card()) {
        // Next to the starter chart's Credit Card Payable.
        numbers.insert(numbers.end(), {"2410", "2420", "2430", "2440", "2450", "2460", "2470", "2480", "2490"});
    }
    return numbers;
}

/// The types are declared in the order of the statements.
AccountType group_rank(std::string_view wave_group) {
    // Takes the group as Wave wrote it, hence the normalising. A group that isn't known is listed
    // with the expenses, and a credit card stays among the assets, since only the group counts
    // here.
    return type_of_group(normalize(wave_group)).value_or(AccountType::expense);
}

} // namespace

AccountKind::AccountKind(std::string_view wave_group, std::string_view wave_type, std::string_view wave_name)
    : group(normalize(wave_group)), type(normalize(wave_type)), name(normalize(wave_name)) {}

bool AccountKind::is_payable() const {
    // The group must agree, whichever of type or name gives the role away: an expense named
    // "accounts payable" doesn't count.
    return group == "liability" && (type == "system payable bill" || name == "accounts payable");
}

bool AccountKind::is_receivable() const {
    return group == "asset" && (type == "system receivable invoice" || name == "accounts receivable");
}

bool AccountKind::is_sales_tax() const {
    return group == "liability" && mentions(type, {"sales tax"});
}

bool AccountKind::is_gst_hst() const {
    // In French, TPS and TVH.
    return is_sales_tax() && !names_provincial_tax() &&
           (has_word(name, {"gst", "hst", "tps", "tvh"}) ||
            mentions(name, {"goods and services tax", "harmonized sales tax", "harmonised sales tax"}));
}

bool AccountKind::names_provincial_tax() const {
    // Quebec's QST is TVQ in French; Manitoba's is RST.
    return is_sales_tax() && (has_word(name, {"pst", "qst", "tvq", "rst", "provincial"}) ||
                              mentions(name, {"retail sales tax", "quebec sales tax", "québec sales tax"}));
}

bool AccountKind::is_credit_card() const {
    // A card that Wave already holds as a liability gives false, and gets its type from its group
    // like any other account.
    return group == "asset" && type == "cash and bank" &&
           mentions(name, {"visa", "mastercard", "master card", "amex", "american express", "credit card"});
}

AccountMap map_account(const Line& line, quickbooks::Chart& chart) {
    const AccountKind kind{line};
    const auto type = chart_type(kind);
    const auto fixed = fixed_number(kind);
    auto existing_id = fixed ? chart.by_number(*fixed) : std::nullopt;
    // Reached also when the role's number isn't in the chart. Without a known type no name is
    // looked up, so an account of another type can't be taken by its name alone.
    if (!existing_id && type) {
        existing_id = chart.by_name(line.account_name, type);
    }
    const std::string name{line.account_name};
    // The balance and the line count aren't set here, since one line can't tell them.
    return {.wave_name = name,
            .wave_group = std::string{line.account_group},
            .wave_type = std::string{line.account_type},
            .destination = chart.propose(existing_id, name, type, preferred_numbers(line, kind)),
            .sales_tax = kind.is_sales_tax()};
}

bool compare_accounts(const AccountMap& a, const AccountMap& b) {
    const auto key = [](const AccountMap& account) {
        // Names that differ only in case, in groups of one rank, tie: neither comes before the
        // other.
        return std::pair{group_rank(account.wave_group), text::to_lower(account.wave_name)};
    };
    return key(a) < key(b);
}

} // namespace quorin::wave
