// streamer-tool plot: its arguments, a file that is not a run's CSV, and a chart written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/TempDir.h"
#include "tools/ToolContext.h"
#include "tools/ToolMain.h"

namespace {

namespace fs = std::filesystem;

struct Result {
    int code;
    std::string out, err;
};

// Runs the command in-process with a default context and captures both streams, so tests can check
// messages as well as the exit code.
Result Plot(std::vector<std::string> args) {
    args.insert(args.begin(), "plot");
    std::ostringstream out, err;
    ToolContext context;
    const int code = RunTool(args, context, out, err);
    return {code, out.str(), err.str()};
}

// The temporary stream closes at the end of the statement, so the file is complete before a
// command reads it.
void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

constexpr const char* kHeader = "minute,second,money,level,viewers,jewel,taps,fevers,money_per_touch\n";

TEST(PlotCommand, ChecksItsArgumentsAndItsFiles) {
    TempDir dir;
    const fs::path a = dir.Path() / "a.csv", b = dir.Path() / "b.csv", png = dir.Path() / "chart.png";
    Write(a, std::string(kHeader) + "1,60.000,100,2,3,0,50,0,5\n2,120.000,900,4,5,0,90,1,9\n");
    Write(b, std::string(kHeader) + "1,60.000,10,1,1,0,5,0,1\n");
    // Three usage errors: no picture path, one CSV too many after the picture, and an unknown
    // language. The check after them shows that none left a picture behind.
    EXPECT_EQ(Plot({a.string()}).code, kExitUsage);
    EXPECT_EQ(Plot({a.string(), png.string(), b.string(), a.string()}).code, kExitUsage);
    EXPECT_EQ(Plot({a.string(), png.string(), "--lang", "fr"}).code, kExitUsage);
    EXPECT_FALSE(fs::exists(png));

    Write(dir.Path() / "notes.txt", "not a run\n");
    const Result wrong = Plot({(dir.Path() / "notes.txt").string(), png.string()});
    EXPECT_EQ(wrong.code, kExitFailed);
    EXPECT_NE(wrong.err.find("not a simulation CSV"), std::string::npos) << wrong.err;
    EXPECT_FALSE(fs::exists(png));

    // The CSV is good but the target's folder does not exist, so the failure comes from writing,
    // not from reading.
    const Result unwritable = Plot({a.string(), (dir.Path() / "no-folder" / "c.png").string()});
    EXPECT_EQ(unwritable.code, kExitFailed);
    EXPECT_NE(unwritable.err.find("could not write"), std::string::npos) << unwritable.err;
    for (const char* lang : {"ko", "en", "ja"}) {
        const Result ok = Plot({a.string(), png.string(), b.string(), "--lang", lang});
        EXPECT_EQ(ok.code, kExitOk) << ok.err;
        EXPECT_NE(ok.out.find("chart written"), std::string::npos);
        std::ifstream in(png, std::ios::binary);
        std::string head(24, '\0');
        // A PNG starts with an 8-byte signature and the header chunk's 8-byte length and type, so
        // the width is at offset 16 and the height at 20; 24 bytes cover both.
        in.read(head.data(), 24);
        EXPECT_EQ(head.substr(1, 3), "PNG");
        // PNG integers are big-endian: 00 00 04 38 is 4 * 256 + 56 = 1080. The casts keep bytes
        // above 0x7F from turning negative.
        auto be32 = [&](int at) {
            return (static_cast<unsigned char>(head[at]) << 24) | (static_cast<unsigned char>(head[at + 1]) << 16) |
                   (static_cast<unsigned char>(head[at + 2]) << 8) | static_cast<unsigned char>(head[at + 3]);
        };
        EXPECT_EQ(be32(16), 1080);  // a portrait picture
        EXPECT_EQ(be32(20), 1920);
        // Closed first because Windows refuses to delete an open file. Removing the picture makes
        // the next language write its own.
        in.close();
        fs::remove(png);
    }
}

}  // namespace
