/*
 * Rebuilds an ROE's hours and earnings from posted stubs, compares them with what was kept when it
 * was submitted, and words the warnings about both. roe_worksheet settles the pay frequency first,
 * then walks the pay periods back in figures_of, and passes the result to amendment_of and the
 * warnings. needs_amendment follows the same path but returns just whether a block differs.
 * keep_as_submitted writes the record that as_submitted reads, and both sides of the comparison
 * come from figures_of, so a change to its rules makes ROEs already submitted look amended.
 */
#include "payroll/roe_worksheet.h"

#include "db/dates.h"
#include "payroll/pay_frequency.h"
#include "payroll/vacation.h"

#include <algorithm>

namespace quorin::payroll::roe {
namespace {

// Steps from one period end to the one before it by the calendar, not by the runs in the books, so
// a period without pay still takes its place in the count.
Date previous_period_end(PayFrequency frequency, Date end) {
    const auto first = end.first_of_month();
    switch (frequency) {
    case PayFrequency::weekly:
        return end.plus_days(-7);
    case PayFrequency::biweekly:
        return end.plus_days(-14);
    case PayFrequency::semimonthly:
        // A semimonthly period ends on the 15th or on the month's last day: April 30 steps back to
        // April 15, and April 15 to March 31.
        return first.plus_days(end.day() <= 15 ? -1 : 14);
    case PayFrequency::monthly:
        break;
    }
    // A day that the month before lacks runs on past its end: March 30 steps back to March 2.
    return end == end.last_of_month() ? first.plus_days(-1) : first.plus_months(-1).plus_days(end.day() - 1);
}

/// Walks back from the final pay period. Service Canada asks for the hours of a year and one period more, and for
/// the earnings of half a year and one period more. Vacation pay paid because the employment ended counts whenever
/// it is paid: a payout on a run after the final pay period, whose own run was posted without it, belongs to that
/// period as if it had been paid there.
RoeFigures figures_of(db::Connection& books, const Roe& roe, PayFrequency frequency) {
    // With 26 biweekly periods in a year, this gives 27 periods for hours and 14 for earnings.
    // Monthly pay gives 13 and 7.
    const int hours_limit = pay_frequency_periods(frequency) + 1;
    const int earnings_limit = pay_frequency_periods(frequency) / 2 + 1;
    const auto first_day = db::require_date(roe.first_day_worked);
    const auto final_end = db::require_date(roe.final_period_end);
    auto end = final_end;
    RoeFigures sheet{};

    // All the employee's stubs are read, without a date limit, because a payout on a run after the
    // final pay period may still count.
    const auto stubs = books.all<std::tuple<Date, std::int64_t, Cents, Cents>>(R"(
        SELECT r.period_end, (SELECT COALESCE(SUM(hours), 0) FROM pay_stub_lines WHERE pay_stub_id = s.id),
               s.gross_cents, s.vacation_payout_cents
        FROM pay_stubs s CROSS JOIN effective_pay_runs r ON r.id = s.pay_run_id
        WHERE s.employee_id = ?1)",
                                                                               roe.employee_id);

    // Stops at the limit or once a period would end before the first day worked. The period that
    // contains that day is still counted.
    for (int number = 1; number <= hours_limit && end >= first_day; ++number) {
        const auto previous_end = previous_period_end(frequency, end);
        auto& period = sheet.periods.emplace_back(RoePeriod{number, end});
        for (const auto& [period_end, hours, gross, vacation_payout] : stubs) {
            // The start is exclusive and the end inclusive, so a run falls into one period at
            // most. If the ends are March 15 and March 29, a run ending on the 15th belongs to the
            // earlier period.
            if (period_end > previous_end && period_end <= end) {
                period.hours = checked::add(period.hours, hours);
                period.earnings_cents += gross;
                // The stub's whole gross has just gone into the earnings, so here the payout goes
                // to the vacation figure alone. Payouts in earlier periods count as ordinary
                // earnings.
                sheet.vacation_pay_cents += number == 1 ? vacation_payout : Cents{};
            } else if (number == 1 && period_end > final_end) {
                // From a later run just the payout is taken, not the hours or the rest of the
                // gross. Testing for the first period keeps it from being added again on each step
                // back.
                period.earnings_cents += vacation_payout;
                sheet.vacation_pay_cents += vacation_payout;
            }
        }
        sheet.total_hours = checked::add(sheet.total_hours, period.hours);
        // Overwritten on each pass, so it ends as the number of periods walked, empty ones
        // included. The earnings count below stops rising at its own limit.
        sheet.hours_periods = number;
        if (number <= earnings_limit) {
            sheet.total_earnings_cents += period.earnings_cents;
            sheet.earnings_periods = number;
        }
        end = previous_end;
    }
    return sheet;
}

/// The periods that end on or before the last pay of the payroll before this one. One that ends after it is paid here.
std::vector<int> periods_before_switch(const RoeFigures& figures, Date switched_after) {
    std::vector<int> numbers;
    for (const auto& period : figures.periods) {
        // Periods are numbered backwards from the final one, so the matches are the highest
        // numbers, without a gap. With weekly periods ending March 29, 22, 15 and 8 and a switch
        // after March 17, the result is 3 and 4.
        if (period.period_end <= switched_after) {
            numbers.push_back(period.number);
        }
    }
    return numbers;
}

// The SIN comes from the employee's record, not from the ROE, so correcting it there after
// submission counts as a change to the ROE.
RoeDetails details_of(db::Connection& books, const Roe& roe) {
    return {roe.reason_code,
            roe.first_day_worked,
            roe.last_day_paid,
            roe.final_period_end,
            roe.expected_recall,
            books.one<std::optional<std::string>>("SELECT sin FROM employees WHERE id = ?1", roe.employee_id)};
}

// An ROE's figures and details as keep_as_submitted stored them, held together so that neither is
// compared without the other.
struct Submission {
    RoeFigures figures;
    RoeDetails details;
};

// Empty when no record was kept for the ROE. Callers take that as nothing to compare, not as a
// difference.
std::optional<Submission> as_submitted(db::Connection& books, RowId id) {
    auto figures = books.find<RoeFigures>(
        "SELECT total_hours, hours_periods, total_earnings_cents, earnings_periods, vacation_pay_cents "
        "FROM roe_submissions WHERE roe_id = ?1",
        id);
    if (!figures) {
        return std::nullopt;
    }
    // Read in order of number because changed_figures compares the periods pair by pair with those
    // figures_of has just built.
    figures->periods = books.all<RoePeriod>(
        "SELECT number, period_end, hours, earnings_cents FROM roe_submitted_periods WHERE roe_id = ?1 ORDER BY number",
        id);
    auto details = books.one<RoeDetails>("SELECT reason_code, first_day_worked, last_day_paid, final_period_end, "
                                         "expected_recall, sin FROM roe_submissions WHERE roe_id = ?1",
                                         id);
    return Submission{std::move(*figures), std::move(details)};
}

/// The blocks of ROE Web's figures that differ. Hours moved between periods leave them all as they were.
std::vector<std::string_view> changed_figures(const RoeFigures& now, const RoeFigures& then) {
    std::vector<std::string_view> blocks;
    // The number of periods is compared along with the total, so a walk that covers one more empty
    // period still marks the block.
    if (std::pair(now.total_hours, now.hours_periods) != std::pair(then.total_hours, then.hours_periods)) {
        blocks.emplace_back("15A");
    }
    if (std::pair(now.total_earnings_cents, now.earnings_periods) !=
        std::pair(then.total_earnings_cents, then.earnings_periods)) {
        blocks.emplace_back("15B");
    }
    // Hours are left out of the comparison. Moving 8 hours from period 2 to period 3 marks
    // nothing, while moving $100 of pay between them marks 15C and leaves the 15B total alone.
    const auto earnings = [](const RoePeriod& period) { return std::pair(period.period_end, period.earnings_cents); };
    if (!std::ranges::equal(now.periods, then.periods, {}, earnings, earnings)) {
        blocks.emplace_back("15C");
    }
    if (now.vacation_pay_cents != then.vacation_pay_cents) {
        blocks.emplace_back("17A");
    }
    return blocks;
}

/// What has changed since an ROE was submitted, and why.
struct Amendment {
    std::vector<std::string_view> blocks; ///< In the order of the form.
    // A detail of the ROE differs from the submitted one, the SIN included.
    bool roe_changed = false;
    // Pay posted or voided since would alter the submitted figures, even with the submitted dates.
    bool pay_changed = false;
    // The figures differ for whatever reason, moved dates included. This decides what the warning
    // says is shown beside the ROE.
    bool figures_changed = false;
};

Amendment amendment_of(db::Connection& books, const Roe& roe, PayFrequency frequency, const RoeFigures& now,
                       const Submission& then) {
    Amendment amendment;
    const auto details = details_of(books, roe);
    amendment.roe_changed = details != then.details;
    const auto figures = changed_figures(now, then.figures);
    amendment.figures_changed = !figures.empty();
    // Each block is paired with the text field that fills it. The SIN is handled apart because it
    // is optional and so of another type.
    const std::pair<std::string_view, std::string RoeDetails::*> own_blocks[] = {
        {"10", &RoeDetails::first_day_worked}, {"11", &RoeDetails::last_day_paid},
        {"12", &RoeDetails::final_period_end}, {"14", &RoeDetails::expected_recall},
        {"16", &RoeDetails::reason_code},
    };
    std::vector<std::string_view> changed = figures;
    if (details.sin != then.details.sin) {
        changed.emplace_back("8");
    }
    for (const auto& [block, member] : own_blocks) {
        if (details.*member != then.details.*member) {
            changed.push_back(block);
        }
    }
    // Blocks sort as they come on the form, by their number and then their letter: 8 before 10 before 15A.
    std::ranges::sort(changed, {}, [](std::string_view block) { return std::pair(block.size() > 1, block); });
    amendment.blocks = std::move(changed);
    // Moved dates walk other periods: the pay has changed only if the ROE as submitted would now say otherwise.
    if (amendment.roe_changed) {
        // Walks the periods again from the submitted dates, the two that figures_of reads. If the
        // final period end moved from March 15 to March 29 and the March 15 walk still gives the
        // stored figures, the ROE has changed but the pay hasn't.
        auto as_then = roe;
        as_then.first_day_worked = then.details.first_day_worked;
        as_then.final_period_end = then.details.final_period_end;
        amendment.pay_changed = !changed_figures(figures_of(books, as_then, frequency), then.figures).empty();
    } else {
        // With the details unchanged the walk starts from the same dates, so a difference in the
        // figures is put down to pay.
        amendment.pay_changed = amendment.figures_changed;
    }
    return amendment;
}

/// "15A, 15B and 15C".
std::string in_a_list(const std::vector<std::string_view>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The last item is tested for before the comma, so two items give "15A and 15B" and three
        // give "15A, 15B and 15C".
        text += fmt::format("{}{}", i == 0 ? "" : i + 1 == items.size() ? " and " : ", ", items[i]);
    }
    return text;
}

// Expects at least one block, since an empty list would leave a gap in the sentence. roe_worksheet
// passes on an amendment only when it has blocks.
std::string amendment_warning(const Amendment& amendment) {
    const auto* cause =
        !amendment.roe_changed ? "Pay in this ROE's periods has been posted or voided since it was submitted"
        : amendment.pay_changed
            ? "This ROE has been changed, and pay in its periods posted or voided, since it was submitted"
            : "This ROE has been changed since it was submitted";
    const auto& blocks = amendment.blocks;
    return fmt::format(
        "{}, so {} {} {} changed. Submit an amended ROE in ROE Web as it now stands; {} shown beside it.", cause,
        blocks.size() > 1 ? "blocks" : "block", in_a_list(blocks), blocks.size() > 1 ? "have" : "has",
        amendment.figures_changed ? "the figures as submitted are" : "what was submitted is");
}

Date due_date(const Roe& roe, PayFrequency frequency) {
    // For monthly pay the earlier date wins. With a last day paid of March 8 and a period ending
    // March 31, the choice is between March 24 and April 5, so March 24. A last day of March 29
    // gives April 14, and April 5 stands.
    const auto usual = db::require_date(roe.final_period_end).plus_days(5);
    return frequency == PayFrequency::monthly ? std::min(usual, db::require_date(roe.last_day_paid).plus_days(16))
                                              : usual;
}

/// As the stubs of its periods counted it. Without pay in them, only the employee's record as it stands can tell.
bool was_insurable(db::Connection& books, const RoeWorksheet& sheet, PayFrequency frequency) {
    const auto& periods = sheet.figures.periods;
    // The exclusive start of the earliest period walked, which is the last in the list. Without
    // periods it equals the final period end, so the query matches no stub and the employee's own
    // setting decides.
    const auto after =
        periods.empty() ? sheet.roe.final_period_end : previous_period_end(frequency, periods.back().period_end).iso();
    const auto [gross, insurable] =
        books.one<std::pair<Cents, Cents>>(R"(
        SELECT COALESCE(SUM(s.gross_cents), 0), COALESCE(SUM(s.insurable_cents), 0)
        FROM pay_stubs s CROSS JOIN effective_pay_runs r ON r.id = s.pay_run_id
        WHERE s.employee_id = ?1 AND r.period_end > ?2 AND r.period_end <= ?3)",
                                           sheet.roe.employee_id, after, sheet.roe.final_period_end);
    // One insurable stub among the periods is enough. The exemption on the employee's record is
    // consulted only when the gross isn't positive.
    return gross.is_positive() ? insurable.is_positive() : !sheet.employee.ei_exempt;
}

/// That of the last run paid for the final pay period or before it.
PayFrequency frequency_of(db::Connection& books, const Roe& roe, const Employee& employee) {
    // Taken from the run because the employee's frequency may have changed since, and the walk
    // back has to follow the periods that were paid. Of runs with the same period end, the one
    // with the highest journal entry id is used.
    const auto paid = books.find<std::string>(R"(
        SELECT r.pay_frequency FROM pay_stubs s CROSS JOIN effective_pay_runs r ON r.id = s.pay_run_id
        WHERE s.employee_id = ?1 AND r.period_end <= ?2 ORDER BY r.period_end DESC, r.journal_entry_id DESC LIMIT 1)",
                                              roe.employee_id, roe.final_period_end);
    return require_pay_frequency(paid.value_or(employee.pay_frequency));
}

std::vector<std::string> warnings(db::Connection& books, const RoeWorksheet& sheet, PayFrequency frequency,
                                  const std::optional<Amendment>& amendment) {
    std::vector<std::string> found;
    if (amendment) {
        // The two cases exclude each other: an amendment needs a stored submission, and the second
        // warning is for a serial number that has none.
        found.push_back(amendment_warning(*amendment));
    } else if (sheet.roe.serial_number &&
               !books.exists("SELECT 1 FROM roe_submissions WHERE roe_id = ?1", sheet.roe.id)) {
        found.emplace_back("This ROE was submitted before Quorin Accounting kept the figures an ROE was submitted "
                           "with, so a change to its pay since can't be shown. Check it against the ROE in ROE Web.");
    }
    if (sheet.switched_after) {
        // front() and back() below need at least one number. roe_worksheet sets switched_after
        // only when a period ends on or before that date.
        const auto numbers = periods_before_switch(sheet.figures, *sheet.switched_after);
        const auto opening =
            books.one<Cents>("SELECT gross_cents FROM payroll_openings WHERE employee_id = ?1 AND through_date = ?2",
                             sheet.roe.employee_id, sheet.switched_after);
        const auto periods = numbers.size() == 1
                                 ? fmt::format("Pay period {} falls", numbers.front())
                                 : fmt::format("Pay periods {} to {} fall", numbers.front(), numbers.back());
        found.push_back(fmt::format(
            "{} on or before {}, the last pay of your old payroll, so {} pay isn't here: the payroll opening shows {} "
            "paid in {} before then. Take {} hours and earnings from your old payroll's records and add them to blocks "
            "15A, 15B and 15C before submitting.",
            periods, *sheet.switched_after, numbers.size() == 1 ? "its" : "their", opening,
            sheet.switched_after->year(), numbers.size() == 1 ? "its" : "their"));
    }
    if (!was_insurable(books, sheet, frequency)) {
        found.emplace_back("This employee isn't insurable for EI, so an ROE usually isn't needed.");
    }
    if (const auto owed = vacation_owed(books)[sheet.roe.employee_id]; owed.is_positive()) {
        found.push_back(fmt::format(
            "{0} of accrued vacation pay is still owed. Provincial employment standards require it to be paid when "
            "employment ends: add a vacation pay payout of {0} for this employee to a pay run and post it, and this "
            "ROE counts it in block 17A and in the final pay period.",
            money::format_dollars(owed)));
    }
    if (!sheet.employee.sin) {
        found.emplace_back("Add the employee's SIN (block 8).");
    }
    // Matches a period with pay but zero hours. A period without either is left alone, as an
    // unpaid gap is no sign of missing hours.
    const auto lacks_hours = [](const RoePeriod& period) {
        return period.earnings_cents.is_positive() && period.hours == 0;
    };
    if (std::ranges::any_of(sheet.figures.periods, lacks_hours)) {
        found.emplace_back("Some pay periods have earnings but no hours. Enter the hours for salaried pay "
                           "(or set usual hours on the employee) so block 15A is right.");
    }
    // Queries pay_runs itself to look for drafts, as the figures above are drawn from
    // effective_pay_runs. Drafts ending after the final pay period aren't reported.
    if (books.exists("SELECT 1 FROM pay_runs r CROSS JOIN pay_stubs s ON s.pay_run_id = r.id "
                     "WHERE r.status = 'draft' AND r.period_end <= :final_period_end AND s.employee_id = :employee_id",
                     db::fields(sheet.roe))) {
        found.emplace_back("A draft pay run for this employee isn't included. Post it first.");
    }
    return found;
}

} // namespace

// The order matters: the frequency may fall back on the employee, the figures need the frequency,
// and the warnings read the sheet's other fields, so they come last.
RoeWorksheet roe_worksheet(db::Connection& books, RowId id) {
    RoeWorksheet sheet{get_roe(books, id)};
    sheet.employee = employees::get_employee(books, sheet.roe.employee_id);
    const auto frequency = frequency_of(books, sheet.roe, sheet.employee);
    sheet.pay_frequency = to_text(frequency);
    sheet.figures = figures_of(books, sheet.roe, frequency);
    // Only what ROE Web holds counts: hours moved between periods leave every block as it was submitted.
    std::optional<Amendment> amendment;
    if (auto submitted = as_submitted(books, id)) {
        // The submitted figures are moved into the sheet only after the comparison has read them,
        // and only if a block differs. Otherwise the sheet carries no submitted side at all.
        if (auto found = amendment_of(books, sheet.roe, frequency, sheet.figures, *submitted); !found.blocks.empty()) {
            amendment = std::move(found);
            sheet.submitted = std::move(submitted->figures);
            sheet.submitted_details = std::move(submitted->details);
        }
    }
    // An aggregate without GROUP BY returns one row even when nothing matches, with a null
    // maximum, hence one() with an optional date.
    const auto switched_after = books.one<std::optional<Date>>(
        "SELECT max(through_date) FROM payroll_openings WHERE employee_id = ?1 AND gross_cents > 0",
        sheet.roe.employee_id);
    if (switched_after && !sheet.figures.periods.empty() &&
        !periods_before_switch(sheet.figures, *switched_after).empty()) {
        sheet.switched_after = switched_after;
    }
    sheet.due_date = due_date(sheet.roe, frequency);
    sheet.warnings = warnings(books, sheet, frequency, amendment);
    return sheet;
}

// The ROE must already be stored, as its id is dereferenced. The stored submission is looked up
// first, so an ROE without one is answered without walking its pay.
bool needs_amendment(db::Connection& books, const Roe& roe) {
    const auto submitted = as_submitted(books, *roe.id);
    if (!submitted) {
        return false;
    }
    const auto frequency = frequency_of(books, roe, employees::get_employee(books, roe.employee_id));
    return !amendment_of(books, roe, frequency, figures_of(books, roe, frequency), *submitted).blocks.empty();
}

// Replaces the stored submission with the figures as they are now. It opens no transaction of its
// own, so the caller's has to cover the deletion and the inserts together.
void keep_as_submitted(db::Connection& books, RowId id) {
    const auto roe = get_roe(books, id);
    // Deleted before the serial number is looked at, so clearing the number also drops the old
    // record and the ROE no longer counts as submitted.
    books.execute("DELETE FROM roe_submissions WHERE roe_id = ?1", id);
    if (!roe.serial_number) {
        return;
    }
    const auto figures =
        figures_of(books, roe, frequency_of(books, roe, employees::get_employee(books, roe.employee_id)));
    // The SIN is copied from the employee's record, where details_of reads it too, so a fresh
    // submission compares as unchanged.
    books.execute(R"(
        INSERT INTO roe_submissions (roe_id, total_hours, hours_periods, total_earnings_cents, earnings_periods,
                                     vacation_pay_cents, reason_code, first_day_worked, last_day_paid, final_period_end,
                                     expected_recall, sin)
        VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, (SELECT sin FROM employees WHERE id = ?12)))",
                  id, figures.total_hours, figures.hours_periods, figures.total_earnings_cents,
                  figures.earnings_periods, figures.vacation_pay_cents, roe.reason_code, roe.first_day_worked,
                  roe.last_day_paid, roe.final_period_end, roe.expected_recall, roe.employee_id);
    for (const auto& period : figures.periods) {
        books.execute("INSERT INTO roe_submitted_periods (roe_id, number, period_end, hours, earnings_cents) "
                      "VALUES (?1, ?2, ?3, ?4, ?5)",
                      id, period.number, period.period_end, period.hours, period.earnings_cents);
    }
}

} // namespace quorin::payroll::roe
