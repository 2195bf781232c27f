#include "reports/tax_lines.h"

#include "base/text.h"
#include "ledger/tax_mapping.h"

#include <algorithm>

namespace quorin::reports {
namespace {

constexpr CodeRange inventory_codes{1120, 1129};

} // namespace

Cents TaxSection::accounts(std::string_view code, ReportSection section) {
    lines.push_back({std::string{code}, section.total_cents, false, std::move(section.lines)});
    return section.total_cents;
}

Cents TaxSection::figure(std::string_view code, Cents amount) {
    return accounts(code, {.total_cents = amount});
}

Cents TaxSection::total(std::string_view code, Cents amount) {
    lines.push_back({std::string{code}, amount, true});
    return amount;
}

std::optional<int> gifi_number(const ledger::Account& account) {
    const auto& code = account.gifi_code;
    // Books from before totals were refused as codes may hold one. Such an account has no line of its own, so it is
    // listed as unmapped, to be given one.
    return code && text::is_digits(*code, 4) && !ledger::is_gifi_total(*code) ? std::optional{std::stoi(*code)}
                                                                              : std::nullopt;
}

ReportSection coded_amounts(const AccountSums& sums, Span span, ledger::AccountType type, CodeRange codes) {
    return account_amounts(sums, span, [&](const ledger::Account& account) {
        return account.type == type && codes.holds(gifi_number(account).value_or(0));
    });
}

Cents inventory_balance(const AccountSums& sums, Span span) {
    return coded_amounts(sums, span, ledger::AccountType::asset, inventory_codes).total_cents;
}

ReportSection stock_bought(const AccountSums& sums, const ReportSection& adjustments) {
    // Listed among the purchases, an asset or an adjustment says what it stands for there, so that a figure below
    // zero, when stock went out to an account that isn't counted here, isn't taken for what was bought.
    const auto described = [](ReportSection section, std::string_view what) {
        for (auto& line : section.lines) {
            line.name = fmt::format("{}: {}", line.name, what);
        }
        return section;
    };
    auto stock = joined(described(coded_amounts(sums, Span::within, ledger::AccountType::asset, inventory_codes),
                                  "stock bought into it, less what went out of it"),
                        described(adjustments, "stock taken out of inventory"));
    return stock.total_cents.is_zero() ? ReportSection{} : stock;
}

ReportSection joined(const ReportSection& a, const ReportSection& b) {
    ReportSection both{.total_cents = a.total_cents + b.total_cents};
    std::ranges::merge(a.lines, b.lines, std::back_inserter(both.lines), {}, &AccountAmount::number,
                       &AccountAmount::number);
    return both;
}

ReportSection withdrawals(const AccountSums& sums) {
    auto section = coded_amounts(sums, Span::within, ledger::AccountType::equity, {withdrawals_code, withdrawals_code});
    for (auto& line : section.lines) {
        line.amount_cents = -line.amount_cents;
    }
    section.total_cents = -section.total_cents;
    return section;
}

} // namespace quorin::reports
