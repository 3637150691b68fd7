// The CSV reader of the shipped tables: any text splits into lines without line breaks and into
// fields that join back to their line and agree with the regular-expression split they stand in
// for (on short lines: the reference is slow), and parses without a fault.
#include <algorithm>
#include <cstdint>
#include <regex>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "core/CSVReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QuietLog();
    if (size > 2048) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (std::string_view line : CSVReader::SplitLines(text)) {
        FUZZ_CHECK(line.find('\n') == std::string_view::npos && line.find('\r') == std::string_view::npos,
                   "a line holds a line break");
        std::string joined;
        bool first = true;
        for (std::string_view field : CSVReader::SplitFields(line)) {
            if (!first) joined.push_back(',');
            joined.append(field);
            first = false;
        }
        FUZZ_CHECK(joined == line, "fields do not join back to their line");
        if (line.size() <= 256) {
            static const std::regex comma{std::string(CSVReader::SPLIT_RE)};
            const auto reference = CSVReader::RegexSplit(line, comma);
            const auto fields = CSVReader::SplitFields(line);
            FUZZ_CHECK(reference.size() == fields.size() && std::equal(fields.begin(), fields.end(), reference.begin()),
                       "the field split differs from the regular-expression split");
        }
    }
    const auto rows = CSVReader::Parse(text);
    (void)rows;
    return 0;
}
