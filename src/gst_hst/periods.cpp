#include "gst_hst/periods.h"

#include "base/business_days.h"
#include "companies/details.h"
#include "db/dates.h"
#include "gst_hst/old_books.h"

#include <algorithm>

namespace quorin::gst_hst {
namespace {

std::vector<reports::Period> divide_year(Date year_start, FilingFrequency filing) {
    const int months = filing == FilingFrequency::monthly ? 1 : filing == FilingFrequency::quarterly ? 3 : 12;
    std::vector<reports::Period> parts;
    for (int first = 0; first < 12; first += months) {
        parts.push_back({year_start.plus_months(first), year_start.plus_months(first + months - 1).last_of_month()});
    }
    return parts;
}

/// The live returns that start within the year, with their own dates, and the rest of the year in the periods of
/// the frequency, cut where a return begins or ends. A return filed before the frequency changed keeps its own
/// period, so the rest of the year can still be filed, and no period is shown filed with another's figures. A return
/// that began in an earlier year takes its days out of this one.
std::vector<reports::Period> around_returns(db::Connection& books, const std::vector<reports::Period>& parts) {
    const reports::Period year{parts.front().from, parts.back().to};
    const auto filed = books.all<std::pair<Date, Date>>(R"(
        SELECT period_start, period_end FROM gst_hst_returns
        WHERE voided_at IS NULL AND period_start <= ?2 AND period_end >= ?1
        ORDER BY period_start)",
                                                        year.from, year.to);
    std::vector<reports::Period> shaped;
    for (auto [from, to] : parts) {
        for (const auto& [start, end] : filed) {
            if (from > to || start > to) {
                break;
            }
            if (end >= from) {
                if (start > from) {
                    shaped.push_back({from, start.plus_days(-1)});
                }
                from = end.plus_days(1);
            }
        }
        if (from <= to) {
            shaped.push_back({from, to});
        }
    }
    for (const auto& [start, end] : filed) {
        if (start >= year.from) {
            shaped.push_back({start, end});
        }
    }
    std::ranges::sort(shaped, {}, &reports::Period::from);
    return shaped;
}

/// The filing periods of the fiscal year that holds the day, and how often it is filed.
struct YearPeriods {
    FilingFrequency filing;
    reports::Period year;
    std::vector<reports::Period> parts;
};

YearPeriods year_periods(db::Connection& books, const std::string& date) {
    const auto year_start = reports::fiscal_year_start(db::require_date(date), reports::fiscal_year_start_month(books));
    const auto filing = frequency_of_year(books, year_start);
    const auto year_parts = divide_year(year_start, filing);
    return {filing, {year_start, year_parts.back().to}, around_returns(books, year_parts)};
}

struct DueDates {
    Date filing;
    Date payment;
};

/// An individual with business income whose year is the calendar year files the annual return by June 15, and pays by
/// April 30, as for income tax.
bool files_as_individual(db::Connection& books) {
    return books.one<bool>("SELECT business_structure IS 'sole_proprietorship' AND fiscal_year_start_month = 1 "
                           "FROM company_info WHERE id = 1");
}

DueDates due_dates(Date period_end, FilingFrequency filing, bool as_individual, std::optional<Province> province) {
    if (filing == FilingFrequency::annual && as_individual && period_end.month() == 12 && period_end.day() == 31) {
        return {next_business_day({period_end.year() + 1, 6, 15}, province),
                next_business_day({period_end.year() + 1, 4, 30}, province)};
    }
    const auto day =
        next_business_day(period_end.plus_months(filing == FilingFrequency::annual ? 3 : 1).last_of_month(), province);
    return {day, day};
}

PeriodStatus status_on(Date today, const GstHstPeriod& period, bool is_kept_elsewhere) {
    if (period.filed) {
        return PeriodStatus::filed;
    }
    if (today <= period.end) {
        return PeriodStatus::open;
    }
    if (is_kept_elsewhere) {
        return PeriodStatus::kept_elsewhere;
    }
    return today <= period.payment_due_date ? PeriodStatus::due
           : today <= period.due_date       ? PeriodStatus::payment_due
                                            : PeriodStatus::overdue;
}

} // namespace

FilingFrequency frequency_of_year(db::Connection& books, Date day) {
    const auto year_start = reports::fiscal_year_start(day, reports::fiscal_year_start_month(books));
    return books.one<FilingFrequency>(R"(
        SELECT COALESCE((SELECT frequency FROM gst_hst_frequency_changes WHERE year_start <= ?1
                         ORDER BY year_start DESC LIMIT 1),
                        (SELECT gst_hst_frequency FROM company_info WHERE id = 1)))",
                                      year_start);
}

void set_frequency(db::Connection& books, const std::string& text, const std::optional<std::string>& from) {
    const auto filing = required(from_text<FilingFrequency>(text), "Choose monthly, quarterly or annual.");
    const auto year_start = from ? std::optional{reports::fiscal_year_start(db::require_date(*from),
                                                                            reports::fiscal_year_start_month(books))}
                                 : std::nullopt;
    db::Transaction transaction{books};
    // Only an annual return counts instalments, on its line 110: filed another way, they would count on none.
    if (filing != FilingFrequency::annual) {
        if (const auto toward = books.one<std::optional<Date>>(
                R"(SELECT min(year_start) FROM gst_hst_payments
                   WHERE voided_at IS NULL AND year_start >= ?1 AND return_id IS NULL AND NOT brought_in)",
                year_start.value_or(Date{0, 1, 1}))) {
            refuse("Instalments are recorded toward the fiscal year {} to {}, and only an annual return counts them. "
                   "Void them first, or change how often you file from a later fiscal year.",
                   *toward, toward->plus_months(12).plus_days(-1));
        }
    }
    if (!year_start) {
        books.execute("DELETE FROM gst_hst_frequency_changes");
        books.execute("UPDATE company_info SET gst_hst_frequency = ?1 WHERE id = 1", filing);
    } else {
        books.execute("DELETE FROM gst_hst_frequency_changes WHERE year_start >= ?1", *year_start);
        if (frequency_of_year(books, *year_start) != filing) {
            books.execute("INSERT INTO gst_hst_frequency_changes (year_start, frequency) VALUES (?1, ?2)", *year_start,
                          filing);
        }
    }
    transaction.commit();
}

std::vector<GstHstPeriod> periods(db::Connection& books, const std::string& date, const std::string& today) {
    const auto [filing, fiscal_year, parts] = year_periods(books, date);
    const auto current_day = db::require_date(today);
    const auto returns = filed_returns(books, fiscal_year);
    const auto sums = sum_periods(books, parts);
    const auto old = old_books(books);
    const bool as_individual = files_as_individual(books);
    const auto province = companies::province(books);

    std::vector<GstHstPeriod> year;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto [start, end] = parts[i];
        GstHstPeriod period{.start = start, .end = end, .figures = period_figures(sums[i])};
        auto filed_under = filing;
        if (const auto filed = returns.find(start); filed != returns.end()) {
            period.filed = filed->second;
            // Due as the frequency it was filed under had it: a return of a quarter or less was a monthly or
            // quarterly filer's, whatever the company files now.
            filed_under = end < start.plus_months(3) ? FilingFrequency::quarterly : FilingFrequency::annual;
        }
        const auto [filing_due, payment_due] = due_dates(end, filed_under, as_individual, province);
        period.due_date = filing_due;
        period.payment_due_date = payment_due;
        period.status = status_on(current_day, period, kept_elsewhere(books, old, parts[i]));
        year.push_back(period);
    }
    return year;
}

FirstReturn first_return_after(db::Connection& books, Date last_day) {
    const auto first_day = last_day.plus_days(1);
    const auto old = old_books(books);
    // A Wave period that holds the first day here may still be Wave's, when nothing is entered here for its days.
    for (auto day = first_day;;) {
        const auto parts = year_periods(books, day.iso()).parts;
        for (const auto& period : parts) {
            if (period.to >= first_day && !kept_elsewhere(books, old, period)) {
                return {period.from, period.to, std::max(first_day, period.from)};
            }
        }
        day = parts.back().to.plus_days(1);
    }
}

std::optional<FirstReturn> first_return_here(db::Connection& books) {
    const auto last_day = old_books(books).last_day;
    return last_day ? std::optional{first_return_after(books, *last_day)} : std::nullopt;
}

} // namespace quorin::gst_hst
