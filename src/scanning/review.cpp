/*
 * Turns what was extracted from an invoice into a proposed bill, using the books to fill in what
 * the paper leaves out. A single-use Reviewer holds the half-built result while its steps run in a
 * fixed order: the vendor decides the terms, the bill date decides which tax codes are listed, and
 * both shape the lines. Tax is then settled on the lines, tax that becomes a cost is added as
 * lines of its own, and only after that is the printed total compared.
 */
#include "scanning/review.h"

#include "base/text.h"
#include "db/dates.h"
#include "gst_hst/tax_codes.h"
#include "ledger/accounts.h"
#include "modules/modules.h"
#include "payables/bill_saving.h"
#include "scanning/loose_text.h"
#include "scanning/matching.h"

#include <algorithm>

namespace quorin::scanning {
namespace {

namespace tax_codes = gst_hst::tax_codes;
using payables::vendors::Vendor;

// Used when neither the vendor's record nor the invoice gives terms.
constexpr std::int64_t usual_terms_days = 30;
constexpr std::int64_t longest_terms_days = 365;
constexpr std::size_t longest_item_name = 120;

// An absent field and a blank one take the same path, so callers only deal with a date or none.
std::optional<Date> parse_date(const std::optional<std::string>& text) {
    return Date::parse(text::trim(text.value_or("")));
}

// Turns the check's exception into a yes or no, so that an account the books refuse leads to a
// fallback instead of ending the review. Other kinds of exception still pass through.
bool can_be_charged(db::Connection& books, RowId account_id) {
    try {
        payables::bills::check_account(books, account_id);
        return true;
    } catch (const AppError&) {
        return false;
    }
}

/// By size, whatever the sign, and the last of equals. Null when there is none.
ScanLine* largest_line(std::vector<ScanLine>& lines, bool taxed_only) {
    // Points into the caller's vector, so the result holds only until a line is added or removed.
    ScanLine* largest = nullptr;
    for (auto& line : lines) {
        // With 50.00, -80.00 and 80.00 the third wins, because >= lets a later equal replace an
        // earlier one.
        if ((line.tax_code_id || !taxed_only) &&
            (largest == nullptr || line.amount_cents.abs() >= largest->amount_cents.abs())) {
            largest = &line;
        }
    }
    return largest;
}

/// Each step builds on those before it, and the warnings come out in their order.
class Reviewer {
public:
    Reviewer(db::Connection& books, const Extraction& invoice) : books_(books), invoice_(invoice) {}

    // Moves the result out, so it runs once, on a Reviewer that is about to go away.
    ScanReview review(const std::string& today) && {
        review_.is_credit = invoice_.is_credit_note;
        review_.bill_number = text::trim_optional(invoice_.invoice_number);
        review_.invoice_subtotal_cents = parse_amount(invoice_.subtotal);
        review_.invoice_tax_cents = parse_amount(invoice_.gst_hst_total);
        review_.invoice_total_cents = parse_amount(invoice_.total);
        review_.notes = text::trim(invoice_.notes);

        find_vendor();
        fill_in_dates(today);
        find_tax_code();
        add_lines();
        if (has_sales_tax_) {
            reconcile_gst_hst();
        } else {
            add_tax_as_cost("GST/HST (not claimable)", review_.invoice_tax_cents);
        }
        add_tax_as_cost("Provincial sales tax", parse_amount(invoice_.other_tax_total));
        // Has to follow both tax steps, since the lines they add are part of what the invoice adds
        // up to.
        check_total();
        check_currency();
        check_for_duplicate();
        propose_vendor();
        return std::move(review_);
    }

private:
    template <class... Values>
    void warn(fmt::format_string<Values...> sentence, Values&&... values) {
        // The values come from the scanning service's reply, and are shown as text only.
        review_.warnings.push_back(text::shown_in_a_sentence(fmt::format(sentence, std::forward<Values>(values)...)));
    }

    void find_vendor() {
        // Without a match vendor_ stays empty, and the later steps go by the invoice and the
        // general defaults.
        if (const auto match = match_vendor(books_, invoice_.vendor)) {
            vendor_ = payables::vendors::get(books_, match->id);
            review_.vendor = {.existing_id = match->id, .existing_name = vendor_->name, .matched_by = match->by};
        }
    }

    // A matched vendor's own terms win over the printed ones. Either is held to the range, so -5
    // gives 0 and 900 gives 365.
    std::int64_t terms_days() const {
        const auto days = vendor_ ? vendor_->terms_days : invoice_.vendor.terms_days.value_or(usual_terms_days);
        return std::clamp<std::int64_t>(days, 0, longest_terms_days);
    }

    void fill_in_dates(const std::string& today) {
        const auto printed_date = parse_date(invoice_.invoice_date);
        if (!printed_date) {
            warn("The invoice date couldn't be read, so today's date is filled in.");
        }
        const auto date = printed_date ? *printed_date : db::require_date(today);
        review_.bill_date = date;

        // An empty optional compares as less than any date, so a missing due date and one before
        // the bill date both end up with the terms. A credit note ignores the printed due date
        // altogether.
        const auto printed_due_date = parse_date(invoice_.due_date);
        if (invoice_.is_credit_note) {
            review_.due_date = date;
        } else if (printed_due_date >= date) {
            review_.due_date = *printed_due_date;
        } else {
            // The days are cut to those left before the latest date that Date can hold: with 10
            // left, terms of 30 add only 10.
            review_.due_date = date.plus_days(std::min<std::int64_t>(terms_days(), date.days_until(Date::latest())));
        }
    }

    /// Every taxed line gets the same code: the vendor's usual one, or else that of the company's province.
    void find_tax_code() {
        // With no code found, no line gets one and tax_of gives zero throughout.
        if (!has_sales_tax_) {
            return;
        }
        const auto usual_id = vendor_ ? vendor_->default_tax_code_id : std::nullopt;
        // The list depends on the bill date, so the dates must be filled in first. A usual code
        // that isn't listed for that date leaves the lines without a code; the default doesn't
        // replace it.
        for (const auto& code : tax_codes::list_for_date(books_, review_.bill_date.iso())) {
            if (usual_id ? code.id == usual_id : code.is_default) {
                tax_code_id_ = code.id;
                rate_bp_ = code.rate_bp;
            }
        }
    }

    void add_lines() {
        if (has_inventory_) {
            items_ = books_.all<inventory::Item>("SELECT id, sku, name, account_id FROM inventory_items ORDER BY id");
        }
        for (std::size_t number = 0; const auto& line : invoice_.lines) {
            ++number;
            if (const auto amount = parse_amount(line.amount)) {
                review_.lines.push_back(proposed_line(line, *amount));
            } else {
                warn("Line {}: the amount \"{}\" couldn't be read.", number, line.amount);
            }
        }
        if (review_.lines.empty()) {
            warn("No line items could be read. Add them on the bill.");
        }
    }

    ScanLine proposed_line(const ExtractedLine& printed, Cents amount) const {
        // Quantities and money both count in hundredths, so one parser serves: 2.5 units become
        // 250. A quantity that is negative or can't be read is left blank, as an empty optional
        // also compares below zero.
        const auto quantity = parse_amount(printed.quantity);
        ScanLine line{.description = text::trim(printed.description),
                      .account_id = account_for(printed),
                      .amount_cents = amount,
                      .tax_code_id = printed.gst_hst_applies ? tax_code_id_ : std::nullopt,
                      .quantity = quantity >= Cents{} ? std::optional{quantity->count()} : std::nullopt,
                      .is_inventory = printed.is_inventory};
        if (!has_inventory_ || !printed.is_inventory) {
            return line;
        }
        if (const auto match = match_item(items_, printed)) {
            line.existing_item_id = match->item.id;
            line.existing_item_name = match->item.name;
            line.item_matched_by = match->by;
            // The item's own account wins; the one already worked out for the line stays only when
            // the item has none.
            line.account_id = match->item.account_id ? match->item.account_id : line.account_id;
        } else {
            // No item has this code yet, or it would have matched.
            line.new_item = {.sku = text::trim_optional(printed.product_code),
                             .name = text::first_characters(line.description, longest_item_name),
                             .account_id = line.account_id,
                             .is_active = true};
        }
        return line;
    }

    // Tries the account from the scan, then the vendor's usual one, then the purchases account.
    // The result can still be empty.
    std::optional<RowId> account_for(const ExtractedLine& printed) const {
        if (printed.account_id && can_be_charged(books_, *printed.account_id)) {
            return printed.account_id;
        }
        return vendor_ && vendor_->default_account_id ? vendor_->default_account_id : fallback_account_id_;
    }

    /// The account that most of the bill is for.
    std::optional<RowId> main_account() {
        // Untaxed lines count here too. An added tax line takes its account from this method, so
        // the answer stays the same even if that line becomes the largest.
        const auto* largest = largest_line(review_.lines, false);
        return largest != nullptr && largest->account_id ? largest->account_id : fallback_account_id_;
    }

    // Tax set by reconcile_gst_hst wins over the rate, and a line with neither counts as zero.
    Cents tax_of(const ScanLine& line) const {
        return line.tax_cents.value_or(line.tax_code_id ? tax_codes::tax_on(line.amount_cents, rate_bp_) : Cents{});
    }

    Cents line_tax_total() const {
        return money::sum(review_.lines, [&](const ScanLine& line) { return tax_of(line); });
    }

    /// A vendor who taxes the subtotal can differ from the lines' own tax by up to a cent a line. The input tax credit
    /// must be what the invoice shows, so the largest line takes up such a difference.
    void reconcile_gst_hst() {
        const auto computed = line_tax_total();
        // When no tax could be read the two are equal, and there is nothing to settle.
        const auto printed = review_.invoice_tax_cents.value_or(computed);
        if (printed == computed) {
            return;
        }
        const auto taxed_lines =
            std::ranges::count_if(review_.lines, [](const ScanLine& line) { return line.tax_code_id.has_value(); });
        // Allows a cent for each taxed line, but at least two: five lines may differ by 5 cents,
        // and 6 gives the warning.
        if (taxed_lines == 0 || (printed - computed).abs() > std::max(2_cents, Cents{taxed_lines})) {
            warn("The invoice shows {} of GST/HST, but the tax codes work out to {}. Check the tax code on each line.",
                 printed, computed);
            return;
        }
        // Can't be null, because the check above has returned if no line is taxed.
        auto& line = *largest_line(review_.lines, true);
        // If the codes give 13.01, the invoice shows 13.00 and this line's share is 9.10, the line
        // ends up with 9.09.
        const auto tax = tax_of(line) + (printed - computed);
        // Tax must be zero or have the sign of its amount, so a line of 1.00 whose tax would
        // become -0.01 keeps what its rate gives.
        if (tax.is_zero() || (tax <=> Cents{}) == (line.amount_cents <=> Cents{})) {
            line.tax_cents = tax;
        }
    }

    /// Tax that can't be claimed back is part of the cost of what was bought.
    void add_tax_as_cost(std::string description, std::optional<Cents> tax) {
        if (tax && !tax->is_zero()) {
            // Without a tax code the line adds no tax of its own, so the total counts it once, as
            // an amount.
            review_.lines.push_back(
                {.description = std::move(description), .account_id = main_account(), .amount_cents = *tax});
        }
    }

    void check_total() {
        if (const auto printed = review_.invoice_total_cents) {
            const auto total = money::sum(review_.lines, &ScanLine::amount_cents) + line_tax_total();
            // Lines of 100.00 with 13.00 of tax pass against 113.01, but not against 113.02.
            if ((total - *printed).abs() > 1_cents) {
                warn(
                    "The lines add up to {} with tax, but the invoice total is {}. Check for a missed or misread line.",
                    total, *printed);
            }
        }
    }

    void check_currency() {
        const auto currency = text::trim_optional(invoice_.currency);
        // An invoice that names no currency is taken to be in Canadian dollars.
        if (currency && !equals_ignoring_case(*currency, "CAD")) {
            warn("The invoice is in {}. Convert the amounts to Canadian dollars before posting.", *currency);
        }
    }

    void check_for_duplicate() {
        if (!vendor_) {
            return;
        }
        const auto& number = review_.bill_number;
        // The warning reads `*number`, so it counts on a duplicate being found only for a bill
        // that has a number.
        if (const auto date = payables::bills::find_duplicate_bill(books_, *vendor_->id, number, review_.is_credit)) {
            warn("{} from {} has already been entered (dated {}).", *number, vendor_->name, *date);
        }
    }

    void propose_vendor() {
        const auto& printed = invoice_.vendor;
        // Only a two-letter code is kept: "on" becomes "ON", while "Ontario" is left blank.
        const auto province = text::to_upper(text::trim(printed.province.value_or("")));
        review_.vendor.new_vendor = {.name = text::trim(printed.name),
                                     .email = text::trim_optional(printed.email),
                                     .phone = text::trim_optional(printed.phone),
                                     .address_line1 = text::trim_optional(printed.address_line1),
                                     .address_line2 = text::trim_optional(printed.address_line2),
                                     .city = text::trim_optional(printed.city),
                                     .province = province.size() == 2 ? std::optional{province} : std::nullopt,
                                     .postal_code = text::trim_optional(printed.postal_code),
                                     .tax_number = text::trim_optional(printed.tax_number),
                                     .default_account_id = main_account(),
                                     .default_tax_code_id = tax_code_id_,
                                     .terms_days = terms_days()};
    }

    db::Connection& books_;
    const Extraction& invoice_;
    // These initializers read books_, which must stay declared above them, as members are
    // initialized in order of declaration.
    bool has_sales_tax_ = modules::has_sales_tax(books_);
    bool has_inventory_ = modules::inventory_enabled(books_);
    std::optional<RowId> fallback_account_id_ = ledger::find_account_id(books_, ledger::account_number::purchases);

    std::optional<Vendor> vendor_;
    std::optional<RowId> tax_code_id_;
    // Means something only while tax_code_id_ is set; the two are set together.
    std::int64_t rate_bp_ = 0;
    std::vector<inventory::Item> items_;
    ScanReview review_{};
};

} // namespace

ScanReview build_review(db::Connection& books, const Reading& reading, const std::string& today) {
    auto review = Reviewer{books, reading.extraction}.review(today);
    review.usage = reading.usage;
    return review;
}

} // namespace quorin::scanning
