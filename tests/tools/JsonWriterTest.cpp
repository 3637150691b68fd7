/*
 * Checks JsonWriter by reading its output back with the strict JsonParser, so both the syntax and
 * the decoded values are tested. One test quotes single strings and compares what comes back; the
 * other streams a nested document and looks up its values.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/tools/JsonParser.h"
#include "tools/JsonWriter.h"

namespace {

struct Awkward {
    const char* what;
    std::string input;
    std::string decoded;  // what a JSON reader must get back
};

// U+FFFD in UTF-8, expected wherever the input bytes are not well-formed UTF-8.
const std::string kReplacement = "\xEF\xBF\xBD";

TEST(JsonWriterTest, AwkwardStringsStayValidJsonAndReadBack) {
    // Inputs with control bytes or a NUL give their length, since a plain literal would be cut at
    // the NUL. The number of replacements matters too: a truncated three-byte sequence gives one,
    // while C0 AF gives two.
    const Awkward cases[] = {
        {"empty", "", ""},
        {"quotes and backslashes", "say \"hi\" \\ back\\slash", "say \"hi\" \\ back\\slash"},
        {"named escapes", "a\nb\tc\rd\be\ff", "a\nb\tc\rd\be\ff"},
        {"other control bytes", std::string("\x01\x1f\x7f", 3), std::string("\x01\x1f\x7f", 3)},
        {"embedded NUL", std::string("a\0b", 3), std::string("a\0b", 3)},
        {"slash is plain", "a/b</script>", "a/b</script>"},
        {"Korean", "방금 전 회", "방금 전 회"},
        {"four-byte emoji", "\xF0\x9F\x8E\xA5 live", "\xF0\x9F\x8E\xA5 live"},
        {"line separators", "\xE2\x80\xA8\xE2\x80\xA9", "\xE2\x80\xA8\xE2\x80\xA9"},
        {"stray byte",
         "a\xFF"
         "b",
         "a" + kReplacement + "b"},
        {"lone continuation", "\x80", kReplacement},
        {"truncated sequence at end", "x\xE2\x82", "x" + kReplacement},
        {"overlong slash", "\xC0\xAF", kReplacement + kReplacement},
        {"encoded surrogate", "\xED\xA0\x80", kReplacement},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", kReplacement},
        {"JSON-looking text", "\"}, {\"x\": 1", "\"}, {\"x\": 1"},
    };
    for (const Awkward& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string quoted = JsonWriter::Quote(c.input);
        const auto parsed = JsonParser::Parse(quoted);
        // Must stop the test here, because the lines below dereference the optional.
        ASSERT_TRUE(parsed) << quoted;
        ASSERT_EQ(parsed->type, Json::Type::String);
        EXPECT_EQ(parsed->text, c.decoded);
    }
}

TEST(JsonWriterTest, NestedValuesFormOneDocument) {
    std::ostringstream out;
    JsonWriter json(out);
    json.BeginObject();
    json.Key("list");
    json.BeginArray(true);
    json.Int(-2147483648LL);
    json.Int(7);
    json.EndArray();
    json.Key("empty");
    json.BeginArray();
    json.EndArray();
    json.Key("records");
    json.BeginArray();
    json.BeginObject();
    // The quote shows that keys are escaped like values; the lookup below uses the decoded name.
    json.Key("k\"ey");
    json.Bool(true);
    json.Key("n");
    json.Null();
    json.EndObject();
    json.BeginObject();
    json.EndObject();
    json.EndArray();
    json.Key("s");
    json.String("x");
    json.EndObject();

    const auto doc = JsonParser::Parse(out.str());
    ASSERT_TRUE(doc) << out.str();
    ASSERT_EQ(doc->members.size(), 4u);
    // A reference into doc, so doc has to stay alive while it is used.
    const Json& list = (*doc)["list"];
    // Stops before the indexing below: an item past the end reads as Null, and Int would throw on
    // it.
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list[0].Int(), -2147483648LL);
    EXPECT_EQ(list[1].Int(), 7);
    EXPECT_EQ((*doc)["empty"].type, Json::Type::Array);
    EXPECT_TRUE((*doc)["empty"].items.empty());
    const Json& records = (*doc)["records"];
    ASSERT_EQ(records.items.size(), 2u);
    EXPECT_TRUE(records[0]["k\"ey"].boolean);
    EXPECT_EQ(records[0]["n"].type, Json::Type::Null);
    EXPECT_TRUE(records[1].members.empty());
    EXPECT_EQ((*doc)["s"].text, "x");
}

}  // namespace
