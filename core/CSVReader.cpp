/*
 * Turns table text into typed rows in three stages: lines, then fields, then values. The splitters
 * return views into the caller's text, so that text must outlive them; the finished rows own their
 * strings. Parse builds a map per row and ParseColumns a vector of chosen cells, and both apply
 * the same row and value rules, so a change to one belongs in the other. Read and ReadColumns only
 * load the resource first.
 */
#include "core/CSVReader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <regex>
#include <string>

#include "platform/Log.h"
#include "platform/TextResources.h"

namespace {

// The white space that number parsing tolerates around a value: tab, line feed, vertical tab,
// form feed, carriage return and space.
bool IsNumberSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view TrimNumberSpace(std::string_view s) {
    while (!s.empty() && IsNumberSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsNumberSpace(s.back())) s.remove_suffix(1);
    return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// [+-]digits, any number of digits as long as the value fits.
std::optional<int32_t> ParseInt32(std::string_view s) {
    s = TrimNumberSpace(s);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    int64_t value = 0;
    // The negative limit is one larger, 2147483648, so the lowest int32 still parses. Testing
    // after each digit also stops long input before the int64 can overflow.
    const int64_t limit = negative ? -static_cast<int64_t>(std::numeric_limits<int32_t>::min())
                                   : std::numeric_limits<int32_t>::max();
    for (char c : s) {
        if (!IsDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > limit) return std::nullopt;
    }
    return static_cast<int32_t>(negative ? -value : value);
}

// [+-](digits[.digits] | .digits)[(e|E)[+-]digits]; infinities, NaN and digit grouping are text.
std::optional<float> ParseFloat(std::string_view s) {
    s = TrimNumberSpace(s);
    // The walk below only checks the shape of the number; from_chars does the conversion
    // afterwards.
    std::string_view body = s;
    if (!body.empty() && body.front() == '+') body.remove_prefix(1);  // from_chars takes no '+'
    size_t i = 0;
    const size_t n = body.size();
    if (i < n && body[i] == '-') ++i;
    size_t mantissaDigits = 0;
    while (i < n && IsDigit(body[i])) ++i, ++mantissaDigits;
    if (i < n && body[i] == '.') {
        ++i;
        while (i < n && IsDigit(body[i])) ++i, ++mantissaDigits;
    }
    // Rejects ".", "-" and "e5", which have no digit before the exponent.
    if (mantissaDigits == 0) return std::nullopt;
    if (i < n && (body[i] == 'e' || body[i] == 'E')) {
        ++i;
        if (i < n && (body[i] == '+' || body[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < n && IsDigit(body[i])) ++i, ++expDigits;
        if (expDigits == 0) return std::nullopt;
    }
    // Checking the shape first matters because from_chars by itself accepts "inf" and "nan" and
    // stops quietly at trailing text.
    if (i != n) return std::nullopt;

    float value = 0;
    const auto [end, ec] = std::from_chars(body.data(), body.data() + n, value);
    // A value too large for a float, such as 1e99, is refused here and so stays text.
    if (ec != std::errc() || end != body.data() + n || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Removes every quote at both ends, not just one pair, so a cell made only of quotes becomes
// empty.
std::string_view StripQuotes(std::string_view s) {
    while (!s.empty() && s.front() == '"') s.remove_prefix(1);
    while (!s.empty() && s.back() == '"') s.remove_suffix(1);
    return s;
}

}  // namespace

// There is always at least one piece, so callers may read the first line unchecked. Text ending in
// a line break yields a final empty line.
std::vector<std::string_view> CSVReader::SplitLines(std::string_view text) {
    // Alternatives are tried in the order "\r\n", "\n\r", "\n", "\r" at each position.
    std::vector<std::string_view> lines;
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        // A mixed pair counts as one break and a repeated character as two: "a\r\n\nb" gives "a",
        // "" and "b".
        size_t len = 1;
        if (i + 1 < text.size()) {
            const char next = text[i + 1];
            if ((c == '\r' && next == '\n') || (c == '\n' && next == '\r')) len = 2;
        }
        lines.push_back(text.substr(start, i - start));
        i += len;
        start = i;
    }
    lines.push_back(text.substr(start));
    return lines;
}

// For a,"b,c",d the walk from the right meets the last comma after 0 quotes (cut), the middle one
// after 1 (kept) and the first after 2 (cut).
std::vector<std::string_view> CSVReader::SplitFields(std::string_view line) {
    // A comma splits when the quotes after it, to the end of the line, are even in number.
    // Walking backwards keeps that count as we go.
    std::vector<size_t> cuts;
    size_t quotesAfter = 0;
    for (size_t i = line.size(); i-- > 0;) {
        if (line[i] == '"') {
            ++quotesAfter;
        } else if (line[i] == ',' && quotesAfter % 2 == 0) {
            cuts.push_back(i);
        }
    }
    std::vector<std::string_view> fields;
    fields.reserve(cuts.size() + 1);
    size_t start = 0;
    // The cuts were collected right to left, so reading them in reverse restores field order.
    for (auto it = cuts.rbegin(); it != cuts.rend(); ++it) {
        fields.push_back(line.substr(start, *it - start));
        start = *it + 1;
    }
    fields.push_back(line.substr(start));
    return fields;
}

// Compiles the pattern on each call, and std::regex throws on a malformed one; the other overload
// reuses a compiled expression.
std::vector<std::string> CSVReader::RegexSplit(std::string_view text, std::string_view pattern) {
    return RegexSplit(text, std::regex{std::string(pattern)});
}

std::vector<std::string> CSVReader::RegexSplit(std::string_view text, const std::regex& re) {
    // The match iterators point into this copy, so it has to live until the last piece is taken.
    const std::string s(text);
    std::vector<std::string> out;
    auto pos = s.cbegin();
    for (std::sregex_iterator it(s.cbegin(), s.cend(), re), end; it != end; ++it) {
        const auto matchBegin = s.cbegin() + it->position();
        out.emplace_back(pos, matchBegin);
        pos = matchBegin + it->length();
    }
    out.emplace_back(pos, s.cend());
    return out;
}

// The integer test comes first because any integer would also pass as a float. "12" becomes an
// int, "12.0" a float, and "2147483648" exceeds int32 and becomes a float. Text keeps its
// surrounding spaces, which only the number parsers ignore.
CSVValue CSVReader::ParseValue(std::string_view cell) {
    if (auto i = ParseInt32(cell)) return *i;
    if (auto f = ParseFloat(cell)) return *f;
    return std::string(cell);
}

std::vector<CSVRow> CSVReader::Parse(std::string_view text) {
    std::vector<CSVRow> rows;
    const auto lines = SplitLines(text);
    if (lines.size() <= 1) return rows;

    const auto headerFields = SplitFields(lines[0]);
    // Column names are used exactly as written, quotes and spaces included; only data cells are
    // stripped.
    const std::vector<std::string> header(headerFields.begin(), headerFields.end());

    rows.reserve(lines.size() - 1);
    for (size_t i = 1; i < lines.size(); ++i) {
        const auto values = SplitFields(lines[i]);
        // This tests the raw cell, so a first cell written as "" still counts as filled. It also
        // drops blank lines, such as the one after a final line break.
        if (values.empty() || values[0].empty()) continue;
        CSVRow row;
        // Cells beyond the header are ignored, and a repeated column name keeps its last cell.
        for (size_t j = 0; j < header.size() && j < values.size(); ++j) {
            row.insert_or_assign(header[j], ParseValue(StripQuotes(values[j])));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<CSVCells> CSVReader::ParseColumns(std::string_view text, const std::vector<std::string_view>& columns) {
    std::vector<CSVCells> rows;
    const auto lines = SplitLines(text);
    if (lines.size() <= 1) return rows;

    // Each wanted column's places in the header, last first: a later column of the same name
    // overwrites an earlier one in Parse, as long as the row reaches it.
    const auto header = SplitFields(lines[0]);
    std::vector<std::vector<size_t>> places(columns.size());
    for (size_t c = 0; c < columns.size(); ++c) {
        // With header a,b,a and column a wanted, places holds 2 then 0: the row 1,2,3 yields 3,
        // while the shorter row 1,2 falls back to 1.
        for (size_t j = header.size(); j-- > 0;) {
            if (header[j] == columns[c]) places[c].push_back(j);
        }
    }

    rows.reserve(lines.size() - 1);
    for (size_t i = 1; i < lines.size(); ++i) {
        const auto values = SplitFields(lines[i]);
        if (values.empty() || values[0].empty()) continue;
        // Cells start out empty, so a column missing from the header stays empty in every row
        // while keeping its position.
        CSVCells cells(columns.size());
        for (size_t c = 0; c < columns.size(); ++c) {
            for (size_t j : places[c]) {
                if (j < values.size()) {
                    cells[c] = ParseValue(StripQuotes(values[j]));
                    break;
                }
            }
        }
        rows.push_back(std::move(cells));
    }
    return rows;
}

std::vector<CSVCells> CSVReader::ReadColumns(std::string_view file, const std::vector<std::string_view>& columns,
                                            const platform::TextResources& resources) {
    // The returned cells hold their own strings, so the loaded text can go when this returns.
    auto text = resources.LoadText(file);
    if (!text) {
        platform::Log(std::string("CSV resource not found: ") + std::string(file));
        return {};
    }
    return ParseColumns(*text, columns);
}

std::vector<CSVRow> CSVReader::Read(std::string_view file, const platform::TextResources& resources) {
    auto text = resources.LoadText(file);
    if (!text) {
        platform::Log(std::string("CSV resource not found: ") + std::string(file));
        // The caller gets the same empty result as for a table with only a header; just the log
        // tells them apart.
        return {};
    }
    return Parse(*text);
}
