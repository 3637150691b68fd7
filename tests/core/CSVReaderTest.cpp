/*
 * Pins down how table text becomes rows and how that text is found by name. Parse is checked
 * against written-out results. The fast splits are then compared with RegexSplit, which serves as
 * the reference, and ParseColumns is compared with Parse, so those tests show differences between
 * two forms rather than the right answer itself. Read gets its text from an in-memory map, while
 * the file loader is tried on a temporary folder that each test creates and removes.
 */
#include "core/CSVReader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "platform/FileTextResources.h"
#include "platform/Log.h"
#include "platform/TextResources.h"

namespace {

// Copies the pieces into owning strings, since the splits return views into the line and
// RegexSplit's result is compared as strings. The split text must outlive this call.
std::vector<std::string> Strings(const std::vector<std::string_view>& v) { return {v.begin(), v.end()}; }

TEST(CSVReaderTest, ParsesTypedCellsByColumnName) {
    const auto rows = CSVReader::Parse(
        "key,kor,eng,jpn\n"
        "A,12,1.5,\"hi, you\"\n"
        "B,\"-7\",text,\"say \"\"x\"\" now\"\n");
    ASSERT_EQ(rows.size(), 2u);  // the final line break adds no row
    EXPECT_EQ(rows[0].at("key"), CSVValue(std::string("A")));
    EXPECT_EQ(rows[0].at("kor"), CSVValue(12));
    EXPECT_EQ(rows[0].at("eng"), CSVValue(1.5f));
    EXPECT_EQ(rows[0].at("jpn"), CSVValue(std::string("hi, you")));
    // The quotes come off before the type is chosen, so a quoted -7 is still an int.
    EXPECT_EQ(rows[1].at("kor"), CSVValue(-7));
    // Only the quotes around a cell go; doubled quotes inside stay as written.
    EXPECT_EQ(rows[1].at("jpn"), CSVValue(std::string("say \"\"x\"\" now")));
}

TEST(CSVReaderTest, SkipsLinesWithAnEmptyFirstCellAndLeavesShortRowsWithoutTheMissingKeys) {
    const auto rows = CSVReader::Parse(
        "key,kor,eng\r\n"
        "\r\n"
        ",orphan,cell\r\n"
        "ONLY_KEY\r\n"
        "FULL,a,b,extra\r\n");
    // The blank line and the orphan line both have an empty first cell, so two of the four lines
    // below the header remain.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].size(), 1u);
    // A column the row does not reach has no entry at all, unlike an empty cell, which gives an
    // empty string. Callers have to tell the two apart.
    EXPECT_EQ(rows[0].count("kor"), 0u);
    EXPECT_EQ(rows[1].size(), 3u);  // cells beyond the header are dropped
    EXPECT_EQ(rows[1].at("eng"), CSVValue(std::string("b")));
}

TEST(CSVReaderTest, HeaderOnlyOrEmptyTextGivesNoRows) {
    EXPECT_TRUE(CSVReader::Parse("").empty());
    EXPECT_TRUE(CSVReader::Parse("key,kor").empty());
    EXPECT_TRUE(CSVReader::Parse("key,kor\n").empty());
}

TEST(CSVReaderTest, HeaderNamesAreTakenAsSplitWithoutTrimming) {
    const auto rows = CSVReader::Parse("key, kor,\"eng\"\nK,1,2\n");
    ASSERT_EQ(rows.size(), 1u);
    // The blank is part of the key, so looking up plain "kor" in this table would find nothing.
    EXPECT_EQ(rows[0].count(" kor"), 1u);
    EXPECT_EQ(rows[0].count("\"eng\""), 1u);
}

TEST(CSVReaderTest, CellValueTypes) {
    struct Case {
        const char* cell;
        CSVValue value;
    };
    // A cell is an int if the whole of it fits one, otherwise a float if the whole of it reads as
    // one, otherwise the text itself. Blanks around a number do no harm, but a number with
    // something left over, such as 12a or 1e, stays text.
    const Case cases[] = {
        {"12", 12},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {" 42 ", 42},
        {"+5", 5},
        {"007", 7},
        {"2147483648", 2147483648.0f},  // too big for an int, still a number
        {"1.5", 1.5f},
        {"-.25", -0.25f},
        {"3.", 3.0f},
        {"1e3", 1000.0f},
        {"abc", std::string("abc")},
        {"", std::string("")},
        {"1,000", std::string("1,000")},
        {"1e", std::string("1e")},
        {".", std::string(".")},
        {"NaN", std::string("NaN")},
        {"1e99", std::string("1e99")},  // beyond a float
        {"12a", std::string("12a")},
    };
    for (const auto& c : cases) EXPECT_EQ(CSVReader::ParseValue(c.cell), c.value) << "cell [" << c.cell << "]";
}

// The fast splits must cut exactly where the two regular expressions do.
TEST(CSVReaderSplitTest, MatchesTheRegularExpressionsOnTrickyLines) {
    const char* fieldCases[] = {
        "", ",", ",,", "a", "a,b", "\"a,b\",c", "\"a\",\"b,c\"", "\"unterminated,a,b", "a,\"b", "a\"b\"c,d",
        "\"\"\"\",x", "\",\",\",\"", "a,,\"\",\"", "\"x\"\"y,z\"", "trail,", ",lead",
    };
    for (const char* line : fieldCases) {
        EXPECT_EQ(Strings(CSVReader::SplitFields(line)), CSVReader::RegexSplit(line, CSVReader::SPLIT_RE))
            << "line [" << line << "]";
    }
    // Both orders of the two break characters are here, because a neighbouring pair may count as
    // one break or as two.
    const char* lineCases[] = {
        "", "\n", "a\nb", "a\r\nb", "a\n\rb", "a\r\rb", "a\n\nb", "a\r\n\r\nb", "a\n\r\nb", "a\r\n\rb", "\r", "x\n",
    };
    for (const char* text : lineCases) {
        EXPECT_EQ(Strings(CSVReader::SplitLines(text)), CSVReader::RegexSplit(text, CSVReader::LINE_SPLIT_RE))
            << "text [" << text << "]";
    }
}

TEST(CSVReaderSplitTest, MatchesTheRegularExpressionsOnRandomText) {
    // A fixed seed lets a failure be repeated with the same standard library; the distributions
    // may draw differently in another one.
    std::mt19937 rng(20240611);
    auto randomText = [&](const std::string& alphabet, size_t maxLen) {
        std::string s(std::uniform_int_distribution<size_t>(0, maxLen)(rng), ' ');
        for (char& c : s) c = alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(rng)];
        return s;
    };
    // Compiled once, outside the loop, because building both expressions again in 2000 rounds
    // would be slow.
    const std::regex fieldRe{std::string(CSVReader::SPLIT_RE)};
    const std::regex lineRe{std::string(CSVReader::LINE_SPLIT_RE)};
    for (int n = 0; n < 2000; ++n) {
        // With three symbols to draw from, about two thirds of the characters are commas or
        // quotes, so unbalanced quotes and empty cells come up constantly.
        const std::string line = randomText("a,\"", 24);
        ASSERT_EQ(Strings(CSVReader::SplitFields(line)), CSVReader::RegexSplit(line, fieldRe))
            << "line [" << line << "]";
        const std::string text = randomText("a\r\n,", 24);
        ASSERT_EQ(Strings(CSVReader::SplitLines(text)), CSVReader::RegexSplit(text, lineRe))
            << "text [" << text << "]";
    }
}

TEST(CSVReaderSplitTest, SplitsAVeryLongLine) {
    // Far beyond what the regex form handles in reasonable time; quoted commas stay inside.
    std::string line;
    for (int i = 0; i < 200000; ++i) line += (i % 3 == 0) ? "\"q,q\"," : "cell,";
    const auto fields = CSVReader::SplitFields(line);
    // The line ends with a comma, so its 200000 separators give 200001 fields, the last one empty.
    ASSERT_EQ(fields.size(), 200001u);
    EXPECT_EQ(fields[0], "\"q,q\"");
    EXPECT_EQ(fields[199999], "cell");
    EXPECT_EQ(fields[200000], "");
}

class MapResources final : public platform::TextResources {
public:
    // The transparent comparison lets find take a string_view without building a string first.
    std::map<std::string, std::string, std::less<>> texts;
    std::optional<std::string> LoadText(std::string_view name) const override {
        auto it = texts.find(name);
        if (it == texts.end()) return std::nullopt;
        return it->second;
    }
};

TEST(CSVReaderReadTest, ReadsTheNamedResourceAndLogsAMissingOne) {
    MapResources resources;
    resources.texts["Language_translation"] = "key,kor,eng,jpn\nUI_OK,확인,OK,はい\n";
    const auto rows = CSVReader::Read("Language_translation", resources);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("kor"), CSVValue(std::string("확인")));

    // The capture starts after the successful read, so what it holds comes from the missing name.
    platform::LogCapture log;
    EXPECT_TRUE(CSVReader::Read("Nope", resources).empty());
    EXPECT_TRUE(log.Contains("Nope"));
}

// The column reader must give what the row maps give, column for column.
TEST(CSVReaderColumnsTest, MatchesParseForTheChosenColumns) {
    // None of the tables has a column "nope", so it must come back empty in each row instead of
    // shifting the others.
    const std::vector<std::string_view> columns{"key", "kor", "eng", "nope"};
    const char* tables[] = {
        "key,kor,eng\nA,1,x\n,skipped,row\nSHORT\nLONG,a,b,c,d\nQ,\"1,5\",\"\"\"q\"\"\"\n",
        // A later column of the same name wins where the row reaches it, else the earlier one.
        "key,eng,kor,eng\nA,first,k,second\nB,only,k\n",
        "key, kor,\"eng\"\r\nK,1,2\r\n",
        "key,kor\n",
        "",
    };
    for (const char* text : tables) {
        SCOPED_TRACE(text);
        const auto rows = CSVReader::Parse(text);
        const auto cells = CSVReader::ParseColumns(text, columns);
        // Both readers must skip the same lines, and the loop below indexes one result by the
        // other's row numbers.
        ASSERT_EQ(cells.size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            ASSERT_EQ(cells[i].size(), columns.size());
            for (size_t c = 0; c < columns.size(); ++c) {
                const auto it = rows[i].find(columns[c]);
                // With "eng" twice in the header, row A reaches both and gives "second", while row
                // B stops before the later one and gives "only".
                EXPECT_EQ(cells[i][c], it == rows[i].end() ? std::nullopt : std::optional<CSVValue>(it->second))
                    << "row " << i << " column " << columns[c];
            }
        }
    }
}

// The assets folder sits one level below the temporary root, which leaves room for a file that
// exists but lies outside it.
class FileTextResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the six X characters, so the string must be writable
        // and root_ is set after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "streamer-csv-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        assets_ = root_ / "assets";
        std::filesystem::create_directories(assets_ / "sub");
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    static void Write(const std::filesystem::path& p, const std::string& text) {
        // Binary mode keeps the bytes as given, and the unnamed stream closes at the end of the
        // statement, so the file is complete before a loader opens it.
        std::ofstream(p, std::ios::binary) << text;
    }
    std::filesystem::path root_, assets_;
};

TEST_F(FileTextResourcesTest, LoadsCsvThenTxtAndDropsAByteOrderMark) {
    Write(assets_ / "Words.csv", "\xEF\xBB\xBFkey,kor\nA,b\n");
    Write(assets_ / "Words.txt", "not this one");
    Write(assets_ / "Notes.txt", "plain");
    platform::FileTextResources resources(assets_);
    EXPECT_EQ(resources.LoadText("Words"), "key,kor\nA,b\n");
    EXPECT_EQ(resources.LoadText("Notes"), "plain");
    EXPECT_EQ(resources.LoadText("Missing"), std::nullopt);

    const auto rows = CSVReader::Read("Words", resources);
    ASSERT_EQ(rows.size(), 1u);
    // A byte order mark left in place would become part of the first header name, and "key" would
    // not be found.
    EXPECT_EQ(rows[0].count("key"), 1u);
}

TEST_F(FileTextResourcesTest, NamesCannotReachOutsideTheAssetsFolder) {
    // The file really exists, so a loader that simply joined "../secret" to the folder would
    // return its text and fail the test.
    Write(root_ / "secret.csv", "key\nleak\n");
    Write(assets_ / "sub" / "inner.csv", "key\nnested\n");
    const auto absolute = (root_ / "secret").string();
    platform::FileTextResources resources(assets_);
    // Names with a folder, a backslash, a drive or a line break are refused as such, even on a
    // platform where some of these are ordinary file name characters. "sub/inner" exists inside
    // the folder and is refused all the same.
    for (const std::string& name : {std::string("../secret"), std::string(".."), absolute, std::string("sub/inner"),
                                   std::string("sub\\inner"), std::string("..\\secret"), std::string(""),
                                   std::string("C:secret"), std::string("bad\nname")}) {
        EXPECT_EQ(resources.LoadText(name), std::nullopt) << "name [" << name << "]";
    }
}

}  // namespace
