#pragma once
// Reads the comma-separated text tables shipped beside the program (the word table).
// The first line names the columns; every later line becomes one row keyed by those names.
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {
class TextResources;
}

using CSVValue = std::variant<int32_t, float, std::string>;
using CSVRow = std::map<std::string, CSVValue, std::less<>>;
// The cells of a few chosen columns of one row, in the order asked for; nothing where the row
// has no cell for that column.
using CSVCells = std::vector<std::optional<CSVValue>>;

class CSVReader {
public:
    // A comma outside quoted text: one followed by an even number of double quotes up to the
    // end of the line.
    static constexpr std::string_view SPLIT_RE = ",(?=(?:[^\"]*\"[^\"]*\")*(?![^\"]*\"))";
    static constexpr std::string_view LINE_SPLIT_RE = "\r\n|\n\r|\n|\r";

    // Rows in file order. A cell is stored as an int when it reads as a 32-bit integer, else as a
    // float when it reads as a decimal number, else as text, after stripping the double quotes
    // around it. Quotes inside a cell are kept; a quoted cell cannot span lines. Lines whose first
    // cell is empty are skipped; a row with fewer cells than columns lacks the missing keys.
    static std::vector<CSVRow> Parse(std::string_view text);

    // Parse of the named text resource; a missing resource is logged and yields no rows.
    static std::vector<CSVRow> Read(std::string_view file, const platform::TextResources& resources);

    // What Parse gives for the named columns only (same rows, values, and the last of two
    // columns of one name), without a map per row: a big table read for a few columns.
    static std::vector<CSVCells> ParseColumns(std::string_view text, const std::vector<std::string_view>& columns);
    static std::vector<CSVCells> ReadColumns(std::string_view file, const std::vector<std::string_view>& columns,
                                             const platform::TextResources& resources);

    // The two splits. They match splitting by LINE_SPLIT_RE and SPLIT_RE exactly (pieces between
    // matches, empty ones included) but run in linear time: the regex form rescans the rest of
    // the line for every comma and recurses deeply on long lines.
    static std::vector<std::string_view> SplitLines(std::string_view text);
    static std::vector<std::string_view> SplitFields(std::string_view line);

    // Splitting by an ECMAScript regular expression, keeping empty pieces: the reference the fast
    // splits are checked against.
    static std::vector<std::string> RegexSplit(std::string_view text, std::string_view pattern);
    static std::vector<std::string> RegexSplit(std::string_view text, const std::regex& re);

    // The typed value of one cell, quotes already stripped.
    static CSVValue ParseValue(std::string_view cell);
};
