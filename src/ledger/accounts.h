// The chart of accounts. An account is never deleted; one that is no longer wanted is made inactive.
#pragma once

#include "db/connection.h"

#include <array>

namespace quorin::ledger {

enum class AccountType { asset, liability, equity, revenue, cost_of_sales, expense };
QUORIN_ENUM(AccountType, asset, liability, equity, revenue, cost_of_sales, expense)

/// Such an account starts each fiscal year at zero; the others carry their balance from the first entry on.
constexpr bool is_income_statement(AccountType type) {
    return type == AccountType::revenue || type == AccountType::cost_of_sales || type == AccountType::expense;
}

/// Debits less credits as a statement shows them: positive when the account is on its usual side.
inline Cents natural_balance(AccountType type, Cents net_debit) {
    const bool is_debit =
        type == AccountType::asset || type == AccountType::cost_of_sales || type == AccountType::expense;
    return is_debit ? net_debit : -net_debit;
}

/// The accounts that the program finds by number.
namespace account_number {
inline constexpr std::string_view chequing = "1010";
inline constexpr std::string_view stripe_clearing = "1050";
inline constexpr std::string_view receivables = "1100";
inline constexpr std::string_view inventory = "1200";
inline constexpr std::string_view payables = "2000";
inline constexpr std::string_view gst_hst_collected = "2100";
inline constexpr std::string_view gst_hst_paid = "2110";
inline constexpr std::string_view gst_hst_payable = "2120";
inline constexpr std::string_view cpp_payable = "2200";
inline constexpr std::string_view ei_payable = "2210";
inline constexpr std::string_view income_tax_payable = "2220";
inline constexpr std::string_view vacation_pay_payable = "2230";
inline constexpr std::string_view employee_funds_held = "2240";
inline constexpr std::string_view due_to_owner = "2500";
inline constexpr std::string_view capital = "3000";
inline constexpr std::string_view retained_earnings = "3100";
inline constexpr std::string_view drawings = "3200";
inline constexpr std::string_view opening_balance_equity = "3900";
inline constexpr std::string_view purchases = "5000";
inline constexpr std::string_view inventory_adjustment = "5100";
inline constexpr std::string_view wages = "6000";
inline constexpr std::string_view employer_cpp = "6010";
inline constexpr std::string_view employer_ei = "6020";
inline constexpr std::string_view card_fees = "6160";

/// Those that documents, payroll and the year end post to by themselves. Each must stay active for them to post.
inline constexpr std::array with_roles{
    chequing,        receivables,  inventory,         payables,           gst_hst_collected,      gst_hst_paid,
    gst_hst_payable, cpp_payable,  ei_payable,        income_tax_payable, vacation_pay_payable,   employee_funds_held,
    due_to_owner,    capital,      retained_earnings, drawings,           opening_balance_equity, inventory_adjustment,
    wages,           employer_cpp, employer_ei,
};
} // namespace account_number

struct Account {
    RowId id;
    std::string number;
    std::string name;
    AccountType type;
    bool is_active;
    bool is_system;
    std::optional<std::string> gifi_code;
    std::optional<std::string> t2125_line;
    std::optional<std::string> t2125_effective;
};
QUORIN_RECORD(Account, id, number, name, type, is_active, is_system, gifi_code, t2125_line, t2125_effective)

struct NewAccount {
    std::string number;
    std::string name;
    std::string type;
    std::optional<std::string> gifi_code;
};
QUORIN_RECORD(NewAccount, number, name, type, gifi_code)

/// Active or not, by number.
std::vector<Account> list_accounts(db::Connection& books);
std::optional<Account> find_account(db::Connection& books, RowId id);
Account get_account(db::Connection& books, RowId id);
std::optional<RowId> find_account_id(db::Connection& books, std::string_view number);
/// Accounts Receivable or Payable. Only the documents of customers and vendors move them, so that each stays what its
/// customers or vendors owe and are owed; no money is paid from or into them.
bool is_control_account(const Account& account);
/// Refuses an inactive account by its number and name, saying how to make it active again.
void require_active(const Account& account);
RowId account_id_by_number(db::Connection& books, std::string_view number);

/// Debits less credits, of every entry dated on or before `through`.
Cents account_balance(db::Connection& books, RowId account_id, Date through = Date::latest());

RowId create_account(db::Connection& books, const NewAccount& account);
void set_account_active(db::Connection& books, RowId account_id, bool active);

} // namespace quorin::ledger
