#include "base/text.h"
#include "formats/excel/grid_builder.h"
#include "formats/excel/number_styles.h"
#include "formats/excel/readers.h"
#include "formats/read_error.h"
#include "formats/zip_reader.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace quorin::formats::excel {
namespace {

using pugi::xml_node;

constexpr std::uint64_t largest_part = std::uint64_t{48} << 20;
/// Of every part together, each time that it is read.
constexpr std::uint64_t largest_workbook = std::uint64_t{64} << 20;
/// pugixml's nodes take many times the bytes of their text: a part of a few megabytes of empty elements would build
/// a gigabyte. This is room for the documents of a workbook of some 300,000 cells, all at once.
constexpr std::size_t most_xml_memory = std::size_t{128} << 20;

/// What the documents of the workbook being read on this thread may still allocate, when one is being read.
thread_local std::optional<std::size_t> xml_memory_left;

/// Each block carries its size before it, so that freeing it gives the room back.
constexpr std::size_t block_header = alignof(std::max_align_t);

void* allocate_xml(std::size_t size) {
    if (xml_memory_left) {
        if (size > *xml_memory_left) {
            return nullptr; // pugixml then fails with status_out_of_memory.
        }
        *xml_memory_left -= size;
    }
    auto* block = static_cast<unsigned char*>(std::malloc(size + block_header));
    if (block == nullptr) {
        return nullptr;
    }
    std::memcpy(block, &size, sizeof size);
    return block + block_header;
}

void free_xml(void* pointer) {
    if (pointer == nullptr) {
        return;
    }
    auto* block = static_cast<unsigned char*>(pointer) - block_header;
    std::size_t size = 0;
    std::memcpy(&size, block, sizeof size);
    if (xml_memory_left) {
        *xml_memory_left += size;
    }
    std::free(block);
}

/// While it lasts, the workbook's documents on this thread share `most_xml_memory`. Every document must be gone
/// before it ends.
class XmlMemoryLimit {
public:
    XmlMemoryLimit() {
        static const bool installed = [] {
            pugi::set_memory_management_functions(allocate_xml, free_xml);
            return true;
        }();
        (void)installed;
        xml_memory_left = most_xml_memory;
    }
    XmlMemoryLimit(const XmlMemoryLimit&) = delete;
    XmlMemoryLimit& operator=(const XmlMemoryLimit&) = delete;
    ~XmlMemoryLimit() { xml_memory_left.reset(); }
};

/// Programs differ in the namespace prefixes they write.
std::string_view local_name(std::string_view name) {
    return name.substr(name.find(':') + 1);
}

std::vector<xml_node> children(xml_node parent, std::string_view name) {
    std::vector<xml_node> found;
    std::ranges::copy_if(parent.children(), std::back_inserter(found),
                         [&](xml_node node) { return local_name(node.name()) == name; });
    return found;
}

xml_node child(xml_node parent, std::string_view name) {
    return parent.find_child([&](xml_node node) { return local_name(node.name()) == name; });
}

template <class Number, class... Base>
std::optional<Number> read_number(std::string_view text, Base... base) {
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base...);
    return error == std::errc{} && end == text.data() + text.size() ? std::optional{number} : std::nullopt;
}

/// XML can't hold a NUL, yet a reference to one, such as "&#0;", reads as the end of the text it stands in, so that
/// the rest of a name would be lost unseen. It becomes Excel's own escape for a character that XML can't hold, which
/// the text keeps, and which the rules for texts then refuse as they refuse any other control character.
std::string with_nul_escaped(std::string xml) {
    for (auto at = xml.find("&#"); at != std::string::npos; at = xml.find("&#", at + 1)) {
        auto end = at + 2;
        end += end < xml.size() && (xml[end] == 'x' || xml[end] == 'X') ? 1 : 0;
        const auto zeros = xml.find_first_not_of('0', end);
        if (zeros != std::string::npos && zeros > end && xml[zeros] == ';') {
            xml.replace(at, zeros + 1 - at, "_x0000_");
        }
    }
    return xml;
}

/// The ZIP of XML parts, which refer to one another through lists of relationships.
class Package {
public:
    explicit Package(std::string_view bytes) : archive_(ZipReader::open_bytes(bytes)), members_(archive_.members()) {
        archive_.limit_total(largest_workbook);
    }

    /// An empty document when there is no such part.
    pugi::xml_document load(const Path& part) const {
        const auto name = text::to_lower(part.relative_path().native());
        const auto member = std::ranges::find(members_, name, [](const auto& m) { return text::to_lower(m.name); });
        pugi::xml_document document;
        if (member != members_.end()) {
            const auto xml = with_nul_escaped(archive_.read(*member, largest_part));
            const auto parsed =
                document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
            if (parsed.status == pugi::status_out_of_memory) {
                fail("the workbook is too large");
            }
            require_intact(parsed);
        }
        return document;
    }

    /// The part that `from` refers to by a relationship whose "Id" or "Type" is (or ends in "/" and) this value.
    Path related(const Path& from, const char* attribute, std::string_view value) const {
        const auto list = load(from.parent_path() / "_rels" / (from.filename().native() + ".rels"));
        for (const auto relationship : children(list.document_element(), "Relationship")) {
            if (const std::string_view own = relationship.attribute(attribute).value();
                own.substr(own.rfind('/') + 1) == value) {
                return (from.parent_path() / relationship.attribute("Target").value()).lexically_normal();
            }
        }
        return {};
    }

private:
    ZipReader archive_;
    std::vector<ZipReader::Member> members_;
};

/// A character that XML can't hold is written as _x000D_.
std::string unescape(std::string_view escaped) {
    constexpr std::size_t escape_size = 7;
    std::string plain;
    while (!escaped.empty()) {
        const bool is_escape =
            escaped.starts_with("_x") && escaped.size() >= escape_size && escaped[escape_size - 1] == '_';
        if (const auto unit = is_escape ? read_number<std::uint16_t>(escaped.substr(2, 4), 16) : std::nullopt) {
            plain += text::from_utf16(std::u16string(1, *unit));
            escaped.remove_prefix(escape_size);
        } else {
            plain += escaped.front();
            escaped.remove_prefix(1);
        }
    }
    return text::as_text(plain);
}

/// Plain, or in runs with formatting of their own.
std::string text_of(xml_node item) {
    std::string joined = child(item, "t").child_value();
    for (const auto run : children(item, "r")) {
        joined += child(run, "t").child_value();
    }
    return unescape(joined);
}

NumberStyles read_styles(xml_node style_sheet) {
    NumberStyles styles;
    for (const auto format : children(child(style_sheet, "numFmts"), "numFmt")) {
        styles.define_format(format.attribute("numFmtId").as_uint(), format.attribute("formatCode").value());
    }
    for (const auto style : children(child(style_sheet, "cellXfs"), "xf")) {
        styles.add_style(style.attribute("numFmtId").as_uint());
    }
    return styles;
}

Cell read_cell(xml_node cell, const std::vector<std::string>& shared_texts, const NumberStyles& styles) {
    const std::string_view type = cell.attribute("t").as_string("n");
    const std::string_view value = child(cell, "v").child_value();
    if (type == "inlineStr") {
        return text_of(child(cell, "is"));
    }
    if (type == "n") {
        // Some exports write each amount as the formula "=12.5", and save a result of 0 without working it out.
        const auto constant = read_number<double>(child(cell, "f").child_value());
        const auto number = constant ? constant : read_number<double>(value);
        return number ? styles.cell(*number, cell.attribute("s").as_uint()) : Cell{unescape(value)};
    }
    if (value.empty() || type == "e") {
        return {};
    }
    if (type == "s") {
        const auto index = read_number<std::size_t>(value);
        require_intact(index && *index < shared_texts.size());
        return shared_texts[*index];
    }
    if (type == "b") {
        return value == "1" || value == "true";
    }
    return type == "d" ? Cell{IsoDateTime{unescape(value)}} : Cell{unescape(value)};
}

/// "AB12" is in column 28. A cell that doesn't say follows the one before it.
std::uint32_t column_of(xml_node cell, std::uint32_t previous) {
    const std::string_view reference = cell.attribute("r").value();
    const auto letters = reference.substr(0, reference.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    require_intact(letters.size() <= 3);
    std::uint32_t column = 0;
    for (const char letter : letters) {
        column = column * 26 + static_cast<std::uint32_t>(letter - 'A' + 1);
    }
    return letters.empty() ? previous + 1 : column;
}

} // namespace

Grid read_xlsx(std::string_view bytes) {
    const XmlMemoryLimit limit;
    const Package package{bytes};
    const auto workbook_part = package.related("/", "Type", "officeDocument");
    const auto workbook_document = package.load(workbook_part);
    const auto workbook = child(workbook_document, "workbook");
    if (!workbook) {
        fail("it isn't an Excel workbook");
    }
    const auto first_sheet = child(child(workbook, "sheets"), "sheet");
    if (!first_sheet) {
        fail(no_sheets);
    }

    const auto load_related = [&](const char* attribute, std::string_view value) {
        return package.load(package.related(workbook_part, attribute, value));
    };
    auto styles = read_styles(load_related("Type", "styles").document_element());
    if (child(workbook, "workbookPr").attribute("date1904").as_bool()) {
        styles.count_days_from_1904();
    }
    std::vector<std::string> shared_texts;
    for (const auto table = load_related("Type", "sharedStrings");
         const auto item : children(table.document_element(), "si")) {
        shared_texts.push_back(text_of(item));
    }

    const auto id = first_sheet.find_attribute([](pugi::xml_attribute a) { return local_name(a.name()) == "id"; });
    const auto sheet = load_related("Id", id.value());
    require_intact(!sheet.document_element().empty());

    GridBuilder grid;
    std::uint32_t row_number = 0;
    for (const auto row : children(child(sheet.document_element(), "sheetData"), "row")) {
        row_number = row.attribute("r").as_uint(row_number + 1);
        for (std::uint32_t column = 0; const auto cell : children(row, "c")) {
            column = column_of(cell, column);
            grid.set(row_number, column, read_cell(cell, shared_texts, styles));
        }
    }
    return std::move(grid).finish();
}

} // namespace quorin::formats::excel
