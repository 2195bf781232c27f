/*
 * Times importing a Wave export against a bare insert of the same transactions, and against
 * smaller imports, to show what the import adds and how it grows. Sample derives each transaction
 * from its number alone, and both the CSV file and the bare insert are written from it, so the two
 * sides carry the same entries. Every Work gets new books and has its file, plan or samples ready
 * before it is returned, which leaves it nothing but the writing.
 */
#include "harness.h"
#include "support/zip_bytes.h"
#include "wave/preview.h"

#include <algorithm>
#include <map>

namespace quorin::bench {
namespace {

// At 10,000 transactions this makes 200 contacts, and at 100,000 it makes 2,000.
constexpr int transactions_a_contact = 50;
constexpr int runs = 27;

struct Row {
    RowId account_id; ///< For the bare insert.
    // Holds three CSV fields in one, the account's name, group and type, so its commas are part of
    // the file's layout.
    std::string_view account;
    Cents debit_cents;
    Cents credit_cents;
};

/// Sales and purchases in turn, over ten years. None is paid, so every contact ends with an opening document.
struct Sample {
    // The remainder is taken before the addition, so every id has sixteen digits. The ids are
    // distinct but not in rising order: n = 126 gives 1000997794000378 and n = 127 drops back to
    // 1000005713000392. With an even number of contacts, each contact meets only sales or only
    // purchases, since both go by n.
    Sample(int n, int count, int contact_count)
        : is_sale(n % 2 == 0),
          id(std::to_string(1'000'000'000'000'000 + std::int64_t{n} * 7'919'000'003 % 999'999'999'989)),
          date(Date{2017, 1, 1}.plus_days(std::int64_t{n} * 3650 / count).iso()),
          memo(fmt::format("Order {} of the month", n)), contact(fmt::format("Contact {}", n % contact_count)) {}
    // Needs a count of at least fifty, or there is no contact to take the modulo by.
    Sample(int n, int count) : Sample{n, count, count / transactions_a_contact} {}

    // Debits equal credits in both kinds: 115.00 against 100.00 and 15.00. The account ids must be
    // those of new books, as the bare insert writes them directly.
    std::array<Row, 3> rows() const {
        constexpr std::string_view tax = "HST,Liability,Sales Tax on Sales and Purchases";
        if (is_sale) {
            return {{{3, "Accounts Receivable,Asset,System Receivable Invoice", 115'00_cents},
                     {25, "Sales,Income,Income", {}, 100'00_cents},
                     {13, tax, {}, 15'00_cents}}};
        }
        return {{{44, "Office Supplies,Expense,Operating Expense", 100'00_cents},
                 {14, tax, 15'00_cents},
                 {12, "Accounts Payable,Liability,System Payable Bill", {}, 115'00_cents}}};
    }

    bool is_sale;
    std::string id;
    std::string date;
    std::string memo;
    std::string contact;
};

std::string accounting_file(int count, int contact_count) {
    std::string csv =
        "Transaction ID,Transaction Date,Account Name,Account Group,Account Type,Transaction Description,"
        "Transaction Line Description,Debit Amount (Two Column Approach),Credit Amount (Two Column Approach),"
        "Customer,Vendor,Invoice Number,Bill Number,Notes / Memo,Transaction Date Added,Account ID\n";
    for (int n = 0; n < count; ++n) {
        const Sample sample{n, count, contact_count};
        for (const auto& row : sample.rows()) {
            // The three rows of a transaction share its id. The account text fills three columns,
            // so eight arguments and the blanks make up the sixteen columns of the header. The
            // contact goes under Customer for a sale and under Vendor for a purchase, with the
            // other left empty.
            csv += fmt::format("{0},{1},{2},{3},{3},{4},{5},{6},{7},,,,{1},\n", sample.id, sample.date, row.account,
                               sample.memo, row.debit_cents, row.credit_cents, sample.is_sale ? sample.contact : "",
                               sample.is_sale ? "" : sample.contact);
        }
    }
    return csv;
}

// Each file is built once for its pair of counts and then reused by later runs. The map keeps its
// elements in place, so the returned reference stays valid as others are added.
const std::string& export_of(int count, int contact_count) {
    static std::map<std::pair<int, int>, std::string> made;
    auto& zip = made[{count, contact_count}];
    if (zip.empty()) {
        zip = test::zip_bytes({{"accounting.csv", accounting_file(count, contact_count)}});
    }
    return zip;
}

// A contact_count of zero stands for one contact to every fifty transactions.
Work import_into_new_books(int count, int contact_count = 0) {
    const auto app = std::make_shared<test::App>();
    app->open_new_company();
    const auto path = app->home / "export.zip";
    platform::replace_file(path, export_of(count, contact_count > 0 ? contact_count : count / transactions_a_contact));
    const auto plan = app->call<wave::WavePreview>("wave_preview", {{"path", path.native()}}).plan;
    // The command refers to the app without owning it, so the lambda holds the shared pointer too.
    // Without that the app would be gone when this function returns.
    return [app, import = command(*app, "wave_import", {{"plan", plan}})] { import(); };
}

/// Each into books of its own. Ten together last as long as the large import, and so meet as many of the machine's slow
/// spells. One alone can fall between two of them, which the large import never does.
Work ten_small_imports() {
    std::array<Work, 10> imports;
    // The function is called afresh for each element. Copying one Work ten times would import the
    // same plan into the same books.
    std::ranges::generate(imports, [] { return import_into_new_books(10'000); });
    return [imports] {
        for (const auto& import : imports) {
            import();
        }
    };
}

// Writes the entry, its three lines and the import record with plain SQL, without contacts or
// documents, as a floor to measure the import against.
void insert_bare_rows(db::Connection& books, const std::vector<Sample>& samples) {
    db::Transaction transaction{books};
    for (const auto& sample : samples) {
        const auto id =
            books.insert("INSERT INTO journal_entries (date, memo) VALUES (?1, ?2)", sample.date, sample.memo);
        for (const auto& row : sample.rows()) {
            books.execute("INSERT INTO journal_lines (entry_id, account_id, description, debit_cents, credit_cents) "
                          "VALUES (?1, ?2, ?3, ?4, ?5)",
                          id, row.account_id, sample.memo, row.debit_cents, row.credit_cents);
        }
        books.execute("INSERT INTO wave_imports (transaction_id, journal_entry_id) VALUES (?1, ?2)", sample.id, id);
    }
    transaction.commit();
}

Work insert_into_new_books(int count) {
    const auto app = std::make_shared<test::App>();
    app->open_new_company();
    std::vector<Sample> samples;
    for (int n = 0; n < count; ++n) {
        samples.emplace_back(n, count);
    }
    return [app, samples = std::move(samples)] {
        app->state.with_books([&](db::Connection& books) { insert_bare_rows(books, samples); });
    };
}

const Timing bare{"wave/bare insert of 100,000", runs / 3, [] { return insert_into_new_books(100'000); }};
const Timing small{"wave/import 10,000, ten times", runs, ten_small_imports};
const Timing large{"wave/import 100,000", runs, [] { return import_into_new_books(100'000); }};
const Ratio bare_row{large.name, bare.name, 5};
// Both sides import 100,000 transactions in all, so the limit is on the time for each transaction
// in one large import.
const Ratio growth_row{large.name, small.name, 1.2};

// Each transaction of its own contact, so that the contacts are nearly all that an import brings.
const Timing few_contacts{"wave/import 2,000 contacts", 9, [] { return import_into_new_books(2'000, 2'000); }};
// As many contacts as transactions, so no contact repeats. Ten times the contacts may take up to
// twelve times as long.
const Timing many_contacts{"wave/import 20,000 contacts", 9, [] { return import_into_new_books(20'000, 20'000); }};
const Ratio contacts_row{many_contacts.name, few_contacts.name, 12};

} // namespace
} // namespace quorin::bench
