// A company, a stand-in for the providers, and an invoice for them to read.
#pragma once

#include "modules/modules.h"
#include "scanning/review.h"
#include "scanning/settings.h"
#include "support/books_test.h"
#include "support/stand_in.h"

namespace quorin::test {

using scanning::Attachment;
using scanning::Extraction;
using scanning::ScanningSettings;
using scanning::ScanReview;

/// Of a form that every provider's keys may have.
inline const std::string test_key = "sk-ant-0123456789-wxyz";
inline const Attachment test_pdf{"march.pdf", "application/pdf", "JVBERi0="};

class ScanningTest : public BooksTest {
protected:
    ScanningTest() { providers.on("GET ", Reply{}); }

    ScanningSettings add_key(std::string_view provider, const std::string& key = test_key) {
        return call<ScanningSettings>("set_scanning_key", {{"provider", provider}, {"key", key}});
    }

    static Arguments scanning_of(const Attachment& file = test_pdf) {
        return {{"invoice", file}, {"today", "2026-06-15"}};
    }

    /// One line of $100.00 without tax.
    static Extraction invoice() {
        return {.vendor = {.name = "Northern Supply"},
                .invoice_date = "2026-03-01",
                .lines = {{.description = "Paper", .amount = "100.00"}}};
    }

    static Reply claude_saying(const std::string& text) {
        const json::Object block{{"type", "text"}, {"text", text}};
        return {.body = json::to_text(json::Object{{"content", json::Array{block}}})};
    }

    ScanReview review_of(const Extraction& extraction) {
        add_key("anthropic");
        providers.on("POST ", claude_saying(json::to_text(extraction)));
        return call<ScanReview>("scan_invoice", scanning_of());
    }

    RowId add_vendor(const payables::vendors::Vendor& vendor) {
        return call<RowId>("save_vendor", {{"vendor", vendor}});
    }
    RowId add_item(const inventory::Item& item) { return call<RowId>("save_inventory_item", {{"item", item}}); }

    void keep_only(const std::vector<std::string>& keys) {
        state.with_books([&](db::Connection& books) { modules::set_modules(books, keys); });
    }

    StandIn providers{state.services};
};

} // namespace quorin::test
