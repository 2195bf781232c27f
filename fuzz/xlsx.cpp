#include "formats/workbook.h"
#include "support/zip_bytes.h"
#include "target.h"

/// A changed ZIP member fails its checksum before the XML is reached. So an input that isn't a ZIP is taken as the
/// workbook's parts themselves, as name, line break and contents, with a form feed after each.
void feed(std::string_view input) {
    if (input.starts_with("PK")) {
        quorin::formats::read_first_sheet(input);
        return;
    }
    std::vector<std::pair<std::string, std::string>> parts;
    for (auto end = input.find('\f'); end != std::string_view::npos; end = input.find('\f')) {
        const auto part = input.substr(0, end);
        parts.emplace_back(part.substr(0, part.find('\n')), part.substr(part.find('\n') + 1));
        input.remove_prefix(end + 1);
    }
    quorin::formats::read_first_sheet(quorin::test::zip_bytes(parts));
}
