#include "harness.h"
#include "quickbooks/preview.h"

namespace quorin::bench {
namespace {

/// A vendor list as QuickBooks exports it, every column filled.
std::string vendor_list(int count) {
    std::string csv = "Vendor,Company,Full Name,Email,Phone,Billing Address,City,Province,Postal Code,Account #,"
                      "Business ID No.,Terms,Notes\n";
    for (int n = 0; n < count; ++n) {
        csv += fmt::format("Vendor {0},Vendor {0} Limited,Pat Lee,pat{0}@example.com,902-555-0100,{0} Main Street,"
                           "Halifax,NS,B3H 1A1,ACCT-{0},12345 6789 RT0001,Net 30,Calls before delivering\n",
                           n);
    }
    return csv;
}

/// Its reply is written out whether it is a preview or a refusal.
Work preview_vendors(int count) {
    const auto app = std::make_shared<test::App>();
    app->open_new_company();
    const auto path = app->home / "vendors.csv";
    platform::replace_file(path, vendor_list(count));
    const test::Arguments arguments{{"files", quickbooks::ImportFiles{.vendors = path.native()}}};
    return [app, arguments] { app->send("quickbooks_preview", arguments); };
}

/// The import itself, of what the preview planned, into new books. Each run has books of its own.
Work import_vendors(int count) {
    const auto app = std::make_shared<test::App>();
    app->open_new_company();
    const auto path = app->home / "vendors.csv";
    platform::replace_file(path, vendor_list(count));
    const auto plan = app->call<quickbooks::QuickBooksPreview>(
                             "quickbooks_preview", {{"files", quickbooks::ImportFiles{.vendors = path.native()}}})
                          .plan;
    return [app, work = command(*app, "quickbooks_import", {{"plan", plan}, {"today", "2027-01-05"}})] { work(); };
}

const Timing small_import{"quickbooks/import 2,000 vendors", 5, [] { return import_vendors(2'000); }};
const Timing large_import{"quickbooks/import 20,000 vendors", 5, [] { return import_vendors(20'000); }};
const Ratio import_row{large_import.name, small_import.name, 12};

const Timing small{"quickbooks/preview 9,900 vendors", [] { return preview_vendors(9'900); }};
const Timing large{"quickbooks/preview 99,000 vendors", [] { return preview_vendors(99'000); }};
const Timing refused{"quickbooks/refuse 1,000,000 vendors", [] { return preview_vendors(1'000'000); }};
// Ten times the rows, and a little more than ten times the time: the larger list outgrows the processor's caches.
const Ratio growth_row{large.name, small.name, 14};
const Ratio refusal_row{refused.name, large.name, 1};

} // namespace
} // namespace quorin::bench
