#include "payroll/t4.h"

#include "base/business_days.h"
#include "companies/details.h"
#include "payroll/amounts.h"
#include "payroll/employees.h"
#include "payroll/openings.h"
#include "payroll/rates.h"

#include <algorithm>
#include <unordered_map>

namespace quorin::payroll::t4 {
namespace {

/// One province of employment's share of an employee's year. Each gets a slip of its own.
struct ProvincePay {
    std::string province;
    StubAmounts pay;
    Cents pensionable_cents; ///< Up to the year's maximum, reached pay by pay.
    Cents insurable_cents;

    /// Pay of nothing, such as an hourly stub with no hours, makes no slip.
    bool has_pay() const { return !pay.gross_cents.is_zero() || !pay.total_to_remit().is_zero(); }
};

/// One stub, or the opening: what it paid, and what it counted as pensionable and insurable.
struct PayRow {
    std::string province;
    Cents pensionable_cents;
    Cents insurable_cents;
    Flattened<StubAmounts> pay;
};
QUORIN_RECORD(PayRow, province, pensionable_cents, insurable_cents, pay)

struct EmployeeYear {
    std::vector<ProvincePay> provinces; ///< In the order they were first paid in.
    StubAmounts total;
    // Before the maximums, which tell whether an exemption held all year.
    Cents pensionable_cents;
    Cents insurable_cents;
    // After them.
    Cents pensionable_reported;
    Cents insurable_reported;

    /// The maximums are the year's, so they are reached pay by pay, in the order the pay's deductions were worked out:
    /// a slip then shows the earnings that its own deductions were taken on. A stub is worked out from every other pay
    /// of the year posted before it, whatever its date, so that is the order of posting: the order of the pay dates,
    /// unless a pay was back-dated.
    void add(const YearRates& rates, const PayRow& row) {
        auto found = std::ranges::find(provinces, row.province, &ProvincePay::province);
        if (found == provinces.end()) {
            found = provinces.insert(provinces.end(), {row.province});
        }
        const auto pensionable =
            std::min(row.pensionable_cents, std::max(rates.yampe.to_cents() - pensionable_reported, Cents{}));
        const auto insurable =
            std::min(row.insurable_cents, std::max(rates.ei_max_insurable.to_cents() - insurable_reported, Cents{}));
        found->pay += row.pay;
        found->pensionable_cents += pensionable;
        found->insurable_cents += insurable;
        total += row.pay;
        pensionable_cents += row.pensionable_cents;
        insurable_cents += row.insurable_cents;
        pensionable_reported += pensionable;
        insurable_reported += insurable;
    }
};

/// By employee: what each stub counted as pensionable and insurable, after the openings, in the order posted.
std::unordered_map<RowId, EmployeeYear> year_by_province(db::Connection& books, const YearRates& rates, int year,
                                                         const std::unordered_map<RowId, openings::OpeningYtd>& before,
                                                         const std::vector<Employee>& employees) {
    static const auto select_stubs =
        "SELECT s.employee_id, s.province, s.pensionable_cents, s.insurable_cents, " + stub_amount_columns("s.{}") + R"(
        FROM effective_pay_runs r CROSS JOIN pay_stubs s ON s.pay_run_id = r.id
        WHERE r.pay_date LIKE printf('%04d-%%', ?1) ORDER BY r.journal_entry_id)";

    std::unordered_map<RowId, std::vector<PayRow>> rows;
    for (auto [employee_id, row] : books.rows<std::pair<RowId, PayRow>>(select_stubs, year)) {
        rows[employee_id].push_back(std::move(row));
    }
    std::unordered_map<RowId, EmployeeYear> years;
    for (const auto& employee : employees) {
        const auto& paid = rows[*employee.id];
        auto& employee_year = years[*employee.id];
        // The earlier payroll's records don't say where pay from before the switch was earned. It goes on the slip of
        // the province the employee was first paid in here, which the opening warning asks to check. It came first.
        if (const auto opening = before.find(*employee.id); opening != before.end()) {
            employee_year.add(rates, {paid.empty() ? employee.province : paid.front().province,
                                      openings::pensionable(opening->second, employee),
                                      openings::insurable(opening->second, employee), opening->second.amounts()});
        }
        for (const auto& row : paid) {
            employee_year.add(rates, row);
        }
    }
    return years;
}

T4Slip make_slip(const Employee& employee, const EmployeeYear& year, const ProvincePay& part) {
    const auto& pay = part.pay;
    return {
        .employee_id = *employee.id,
        .last_name = employee.last_name,
        .first_name = employee.first_name,
        .address_line1 = employee.address_line1,
        .address_line2 = employee.address_line2,
        .city = employee.city,
        .address_province = employee.address_province,
        .postal_code = employee.postal_code,
        .box10_province = part.province,
        .box12_sin = employee.sin.value_or("000000000"),
        .box14_income_cents = pay.gross_cents,
        .box16_cpp_cents = pay.cpp_cents,
        .box16a_cpp2_cents = pay.cpp2_cents,
        .box18_ei_cents = pay.ei_cents,
        .box22_tax_cents = pay.income_tax(),
        .box24_insurable_cents = part.insurable_cents,
        .box26_pensionable_cents = part.pensionable_cents,
        // Only an exemption that held all year.
        .box28_cpp_exempt = year.pensionable_cents.is_zero() && year.total.cpp_cents.is_zero(),
        .box28_ei_exempt = year.insurable_cents.is_zero() && year.total.ei_cents.is_zero(),
        .box45_dental = employee.dental_benefits_code,
        .employer_cpp_cents = pay.employer_cpp_cents,
        .employer_cpp2_cents = pay.employer_cpp2_cents,
        .employer_ei_cents = pay.employer_ei_cents,
    };
}

T4Summary make_summary(db::Connection& books, int year, const StubAmounts& pay, Cents remitted_before_switch,
                       std::int64_t slip_count) {
    const auto company = companies::details(books);
    const auto deducted = pay.total_to_remit();
    const auto remitted = remitted_before_switch + books.one<Cents>(R"(
        SELECT COALESCE(SUM(amount_cents), 0) FROM payroll_remittances WHERE month LIKE printf('%04d-%%', ?1))",
                                                                    year);
    return {
        .year = year,
        .employer_name = company.legal_name.value_or(company.name),
        .payroll_number = company.payroll_number,
        .line14_income_cents = pay.gross_cents,
        .line16_cpp_cents = pay.cpp_cents,
        .line16a_cpp2_cents = pay.cpp2_cents,
        .line18_ei_cents = pay.ei_cents,
        .line19_employer_ei_cents = pay.employer_ei_cents,
        .line22_tax_cents = pay.income_tax(),
        .line27_employer_cpp_cents = pay.employer_cpp_cents,
        .line27a_employer_cpp2_cents = pay.employer_cpp2_cents,
        .line80_total_deductions_cents = deducted,
        .line82_remitted_cents = remitted,
        .line84_overpayment_cents = std::max(remitted - deducted, Cents{}),
        .line86_balance_due_cents = std::max(deducted - remitted, Cents{}),
        .line88_slip_count = slip_count,
        .due_date = next_business_day(Date{year + 1, 2, 1}.last_of_month(), companies::province(books)),
    };
}

std::vector<std::string> warnings(db::Connection& books, const T4Summary& summary,
                                  const std::vector<Employee>& employees, bool includes_openings) {
    std::vector<std::string> found;
    if (!summary.payroll_number) {
        found.emplace_back("Add your payroll account number (RP) in Settings → Company; it goes on the T4 Summary.");
    }
    for (const auto& employee : employees) {
        if (!employee.sin) {
            found.push_back(fmt::format("{} has no SIN on file; box 12 will be all zeros. You must still file on time.",
                                        employee.name()));
        }
        if (!employee.address_line1 || !employee.city || !employee.address_province || !employee.postal_code) {
            found.push_back(fmt::format("{}'s home address is incomplete.", employee.name()));
        }
    }
    const auto drafts = books.one<std::int64_t>(
        "SELECT COUNT(*) FROM pay_runs WHERE status = 'draft' AND pay_date LIKE printf('%04d-%%', ?1)", summary.year);
    if (drafts > 0) {
        found.push_back(fmt::format("{} draft pay run(s) dated {}, aren't included. Post or delete them first.", drafts,
                                    summary.year));
    }
    if (includes_openings) {
        found.push_back(fmt::format("The T4s include pay from before you ran payroll here. Line 82 counts its "
                                    "deductions as already remitted, and the employer's share as matching CPP and "
                                    "1.4 times EI; check these against your old payroll's {} records.",
                                    summary.year));
    }
    // The CRA neither charges nor refunds a difference this small.
    constexpr auto tolerance = 2'00_cents;
    if (summary.line86_balance_due_cents > tolerance) {
        found.emplace_back("Remittances recorded for the year are less than the deductions on the T4s. "
                           "Record any missing remittance payments, or pay the balance due.");
    } else if (summary.line84_overpayment_cents > tolerance) {
        found.emplace_back("Remittances recorded for the year are more than the deductions on the T4s. "
                           "Check the remittance amounts.");
    }
    return found;
}

} // namespace

T4Return t4_return(db::Connection& books, std::int32_t year) {
    const auto& rates = rates_for_year(year);
    const auto before_switch = openings::openings_of(books, year);
    auto employees = employees::by_name(books);
    auto pay = year_by_province(books, rates, year, before_switch, employees);

    std::erase_if(employees, [&](const Employee& employee) { return pay[*employee.id].total.gross_cents.is_zero(); });
    // Those known only from an opening come last.
    std::ranges::stable_partition(employees, [&](const Employee& employee) {
        const auto opening = before_switch.find(*employee.id);
        return opening == before_switch.end() || pay[*employee.id].total.gross_cents > opening->second.gross_cents;
    });

    T4Return result;
    StubAmounts total;
    StubAmounts total_before_switch;
    for (const auto& employee : employees) {
        const auto& employee_year = pay[*employee.id];
        for (const auto& part : employee_year.provinces) {
            if (part.has_pay()) {
                result.slips.push_back(make_slip(employee, employee_year, part));
            }
        }
        total += employee_year.total;
        if (const auto opening = before_switch.find(*employee.id); opening != before_switch.end()) {
            total_before_switch += opening->second.amounts();
        }
    }
    result.summary = make_summary(books, year, total, total_before_switch.total_to_remit(), std::ssize(result.slips));
    result.warnings = warnings(books, result.summary, employees, total_before_switch.gross_cents.is_positive());
    return result;
}

} // namespace quorin::payroll::t4
