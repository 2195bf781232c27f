/*
 * Turns the first sheet of an XLS workbook into a grid. read_xls() takes the workbook stream out
 * of its container, read_globals() collects the shared texts, the styles and the first sheet's
 * offset from the front of that stream, and SheetReader reads the records from that offset on. The
 * globals must come first, because cells refer to texts and styles by index. Records are views
 * into the stream, which read_xls() keeps alive until the grid is done.
 */
#include "formats/excel/biff_records.h"
#include "formats/excel/bytes.h"
#include "formats/excel/compound_file.h"
#include "formats/excel/grid_builder.h"
#include "formats/excel/number_styles.h"
#include "formats/excel/readers.h"

namespace quorin::formats::excel {
namespace {

enum RecordType : std::uint16_t {
    formula = 0x06,
    end_of_part = 0x0A,
    date_system = 0x22,
    password = 0x2F,
    sheet_entry = 0x85,
    packed_numbers = 0xBD,
    rich_text = 0xD6,
    cell_style = 0xE0,
    shared_texts = 0xFC,
    shared_text = 0xFD,
    number = 0x203,
    plain_text = 0x204,
    boolean_or_error = 0x205,
    formula_text = 0x207,
    packed_number = 0x27E,
    number_format = 0x41E,
    start_of_part = 0x809,
};

constexpr std::uint16_t biff8 = 0x0600;
constexpr const char* protected_by_password = "the workbook is protected by a password";
constexpr const char* too_old = "the workbook is in a format older than Excel 97";

/// What the sheets share.
struct Globals {
    std::optional<std::uint32_t> first_sheet_offset;
    std::vector<std::string> texts;
    NumberStyles styles;
};

Globals read_globals(std::string_view stream) {
    if (const BiffRecord start{stream}; start.type() != start_of_part || u16_at(start.data(), 0) != biff8) {
        fail(too_old);
    }
    Globals globals;
    for (BiffRecord record{stream}; record.type() != end_of_part; record = BiffRecord{stream}) {
        // A view of the first part from its start: skip() and read_text() move the record on, but
        // offsets into this view stay put.
        const auto data = record.data();
        switch (record.type()) {
        case password:
            fail(protected_by_password);
        case date_system:
            if (u16_at(data, 0) != 0) {
                globals.styles.count_days_from_1904();
            }
            break;
        case sheet_entry:
            // Later sheets leave the first one's offset in place.
            globals.first_sheet_offset = globals.first_sheet_offset.value_or(u32_at(data, 0));
            break;
        case number_format:
            record.skip(2);
            globals.styles.define_format(u16_at(data, 0), record.read_text());
            break;
        case cell_style:
            globals.styles.add_style(u16_at(data, 2));
            break;
        case shared_texts:
            record.skip(8);
            // The count is only the file's word, so the loop also stops where the record does.
            for (auto count = u32_at(data, 4); count > 0 && !record.at_end(); --count) {
                globals.texts.push_back(record.read_text());
            }
            break;
        default:
            break;
        }
    }
    return globals;
}

/// An "RK" number: 30 bits of an integer or of a double's top end, and a mark for hundredths.
double unpack(std::uint32_t packed) {
    // Bit 1 marks an integer and bit 0 hundredths: 0x134B is 1234 with both marks, so 12.34, while
    // 0x3FF00000 is the top half of the double 1.0. The cast to a signed type before the shift
    // keeps negative integers negative.
    const double value = (packed & 2) != 0 ? static_cast<double>(static_cast<std::int32_t>(packed) >> 2)
                                           : std::bit_cast<double>(std::uint64_t{packed & ~3U} << 32);
    return (packed & 1) != 0 ? value / 100 : value;
}

class SheetReader {
public:
    explicit SheetReader(const Globals& globals) : globals_(globals) {}

    Grid read(std::string_view stream) && {
        // A chart on the sheet is a part within it, with numbers of its own.
        int depth = 0;
        do {
            BiffRecord record{stream};
            // The sheet's opening record brings the depth to 1 and a chart's to 2, where records
            // are passed over until the chart's closing record. The sheet's own closing record
            // brings it to 0 and ends the loop.
            depth += record.type() == start_of_part ? 1 : record.type() == end_of_part ? -1 : 0;
            if (depth == 1) {
                read_record(record);
            }
        } while (depth > 0);
        return std::move(grid_).finish();
    }

private:
    /// A cell's record opens with its row, its column and its style.
    static constexpr std::size_t value_offset = 6;

    void read_record(BiffRecord& record) {
        const auto data = record.data();
        switch (record.type()) {
        case number:
            return set(data, styled(data, number_at<double>(data, value_offset)));
        case packed_number:
            return set(data, styled(data, unpack(u32_at(data, value_offset))));
        case packed_numbers:
            return read_packed_numbers(data);
        case shared_text:
            require_intact(u32_at(data, value_offset) < globals_.texts.size());
            return set(data, globals_.texts[u32_at(data, value_offset)]);
        case plain_text:
        case rich_text:
            record.skip(value_offset);
            return set(data, record.read_text());
        case boolean_or_error:
            // A second byte other than 0 marks an error value, which leaves the cell empty.
            return set(data, u8_at(data, value_offset + 1) == 0 ? Cell{u8_at(data, value_offset) != 0} : Cell{});
        case formula:
            return read_formula(data);
        case formula_text:
            // This record names no cell, so its text goes to the formula read last. With no
            // formula before it, last_formula_ is empty and reading the row from it fails the
            // check in slice().
            return set(last_formula_, record.read_text());
        default:
            return;
        }
    }

    /// A row of (style, number) pairs from one column on.
    void read_packed_numbers(std::string_view data) {
        constexpr std::size_t pair_size = 6;
        std::uint32_t column = u16_at(data, 2);
        // The two bytes behind the last pair are too few for another: three pairs fill bytes 4 to
        // 21 of a record of 24.
        for (std::size_t offset = 4; offset + pair_size <= data.size(); offset += pair_size) {
            grid_.set(u16_at(data, 0), column++,
                      globals_.styles.cell(unpack(u32_at(data, offset + 2)), u16_at(data, offset)));
        }
    }

    /// A result that isn't a number hides in the bits of a NaN; a text follows in a record of its own.
    void read_formula(std::string_view data) {
        constexpr std::uint8_t boolean_result = 1;
        last_formula_ = data;
        // The result's eight bytes start at byte 6. When the top two are 0xFFFF it isn't a number:
        // byte 6 then tells its kind, and byte 8 holds the value of a boolean. Other kinds set
        // nothing here.
        if (u16_at(data, value_offset + 6) != 0xFFFF) {
            set(data, styled(data, number_at<double>(data, value_offset)));
        } else if (u8_at(data, value_offset) == boolean_result) {
            set(data, u8_at(data, value_offset + 2) != 0);
        }
    }

    Cell styled(std::string_view data, double value) const { return globals_.styles.cell(value, u16_at(data, 4)); }
    void set(std::string_view data, Cell cell) { grid_.set(u16_at(data, 0), u16_at(data, 2), std::move(cell)); }

    const Globals& globals_;
    GridBuilder grid_;
    // Points into the stream rather than into the record, so it stays valid once the formula's
    // record is gone.
    std::string_view last_formula_;
};

} // namespace

Grid read_xls(std::string_view bytes) {
    const CompoundFile file{bytes};
    const auto stream = file.stream("workbook");
    if (!stream) {
        // An XLSX workbook with a password is wrapped in this container too.
        fail(file.stream("encryptedpackage") ? protected_by_password
             : file.stream("book")           ? too_old
                                             : "it isn't an Excel workbook");
    }
    const auto globals = read_globals(*stream);
    if (!globals.first_sheet_offset) {
        fail(no_sheets);
    }
    // Keeps the substr() below in range.
    require_intact(*globals.first_sheet_offset < stream->size());
    return SheetReader{globals}.read(std::string_view{*stream}.substr(*globals.first_sheet_offset));
}

} // namespace quorin::formats::excel
