// Writes the fuzz targets' starting corpora (DIR/<target>/seed-N) from real saves of the game:
// cloud records and record texts of a fresh and a well-played player, the shipped word table,
// and the number and date texts the store holds.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/Base64.h"
#include "core/StructData.h"
#include "core/UserData.h"
#include "platform/Log.h"
#include "platform/MemoryPreferences.h"
#include "platform/NowSource.h"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& dir, int n, const std::string& bytes) {
    // Creates missing parent folders too, so DIR need not exist; a seed already there under the
    // same number is overwritten.
    fs::create_directories(dir);
    std::ofstream(dir / ("seed-" + std::to_string(n)), std::ios::binary) << bytes;
}
std::string Bytes(const std::vector<uint8_t>& v) { return {v.begin(), v.end()}; }

// Fills one player with values at the edges of the formats: multi-byte names, a comma and quotes
// inside a title, a negative amount with nine decimals, and 2^96 - 1, the largest mantissa a
// Decimal holds. The fresh player beside it keeps the defaults.
void Played(UserData& d) {
    d.nick = "Zo\xC3\xAB the streamer";
    d.money = Decimal::Parse("30286710.4");
    d.jewel = 77;
    d.viewers = 4321;
    d.broadcastlevel = 1234;
    d.totalTouchCount = 99999;
    d.HobbyGrade = {1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 4};
    d.Equipment[0] = 2;
    d.MainMission = MISSION::BuyPet;
    d.MainMissionRewardAmount = Decimal::Parse("-0.000000001");
    d.RewardItems = {RewardItem(REWARD::Money, Decimal::Parse("12.50"), "first"),
                     RewardItem(REWARD::Jewel, Decimal(3), "\xEB\x91\x90")};
    d.UploadYoutube[2].strTitle = "clip, \"best\"";
    d.UploadYoutube[2].nHits = 9;
    d.UploadTwitch[0].strCategory = "Just Chatting";
    d.permanentMoneyPerSecond = Decimal::Parse("79228162514264337593543950335");
    d.IsAchievementComplete[3] = true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds DIR\n");
        return 2;
    }
    platform::SetLogSink([](std::string_view) {});
    const fs::path out = argv[1];
    const platform::ManualNowSource now(DateTime::FromCivil(2026, 1, 2, 3, 4, 5));
    UserData fresh(nullptr, now), played(nullptr, now);
    Played(played);

    int n = 0;
    for (const UserData* d : {&fresh, &played}) Write(out / "cloud_record", n++, Bytes(SerializeForClass(*d)));

    // Record texts as the store holds them, and the bytes behind them (mode bit 0x80).
    const std::string texts[4] = {SetStructData(std::span<const UploadYoutubeData>(played.UploadYoutube)),
                                  SetStructData(std::span<const UploadTwitchData>(played.UploadTwitch)),
                                  SetStructData(std::span<const bool>(played.IsAchievementComplete)),
                                  SetStructData(std::span<const RewardItem>(played.RewardItems))};
    n = 0;
    // kind must match the switch in the struct_text target, which picks the list type from the low
    // two bits of the first byte. The order of texts is therefore fixed: YouTube, Twitch,
    // achievements, rewards.
    for (int kind = 0; kind < 4; ++kind) {
        Write(out / "struct_text", n++, std::string(1, static_cast<char>(kind)) + texts[kind]);
        const auto raw = Base64Decode(texts[kind]);
        // With 0x80 set the target does the Base64 encoding itself, so changed bytes reach the
        // serialization. Kind 2 gives the first byte 0x82.
        if (raw) Write(out / "struct_text", n++, std::string(1, static_cast<char>(0x80 | kind)) + Bytes(*raw));
        Write(out / "base64", kind, texts[kind]);
    }
    // Number 4 follows the 0 to 3 written per kind above. The text decodes to a single byte and
    // carries two padding signs.
    Write(out / "base64", 4, "QQ==");

    // The word table: its head, and a few rows of each kind further on.
    std::ifstream table(fs::path(STREAMER_SOURCE_DIR) / "assets" / "Language_translation.csv", std::ios::binary);
    std::string line, chunk;
    n = 0;
    for (int i = 0; std::getline(table, line); ++i) {
        chunk += line + "\n";
        if (i % 40 == 39) {
            Write(out / "csv", n++, chunk);
            chunk.clear();
            if (n >= 6) break;
        }
    }
    // Mixes quoted and bare fields, a comma and doubled quotes inside one field, and both "\n" and
    // "\r\n" endings.
    Write(out / "csv", n++, "key,kor,eng,jpn\n\"A\",\"1\",2,\"x, \"\"y\"\"\"\r\n");

    n = 0;
    for (const char* d : {"30286710.4", "-0.000000001", "79228162514264337593543950335", "1.50", "0", ".5"})
        Write(out / "decimal", n++, d);
    // Two operands of 14 bytes, laid out as the decimal target reads them: three 32-bit words, a
    // sign byte, a scale byte. On a little-endian machine they are 0.01 and -21474.83647. The
    // explicit length 28 is needed because a plain C string would end at the first zero byte.
    Write(out / "decimal", n++, std::string("\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02"
                                            "\xff\xff\xff\x7f\x00\x00\x00\x00\x00\x00\x00\x00\x01\x05", 28));

    n = 0;
    for (const char* t : {"2026-01-02 03:04:05", "2026-01-02T03:04:05", "0001-01-01 00:00:00", "9999-12-31 23:59:59"})
        Write(out / "datetime", n++, t);
    // Eight bytes is the least from which the datetime target also takes a raw count of seconds.
    Write(out / "datetime", n++, std::string("\x00\x10\x20\x30\x40\x50\x60\x00", 8));
    return 0;
}
