/*
 * Runs the tool's save commands in-process against real stores in temporary folders, then checks
 * the exit code, the messages and what the store holds afterwards. A typical test fills a
 * UserData, saves it through a store, closes the store and runs a command; the result is read back
 * through the JSON dump or by reopening the store. Closing matters, because commands treat a store
 * that is still open as a running game, which is why the setup sits in blocks of its own. Tests of
 * refused commands compare a snapshot from before with one from after.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "core/StructData.h"
#include "core/UserData.h"
#include "platform/DataDirLock.h"
#include "platform/MemoryPreferences.h"
#include "platform/NowSource.h"
#include "platform/sqlite/SqlitePreferences.h"
#include "platform/sqlite/StoreBackups.h"
#include "tests/platform/TempDir.h"
#include "tests/tools/JsonParser.h"
#include "tools/SaveCommand.h"
#include "tools/ToolMain.h"

namespace {

namespace fs = std::filesystem;

struct Result {
    int code = -1;
    std::string out;
    std::string err;
};

// Every key and value of a store, to show that a refused command left it exactly as it was.
using Snapshot = std::map<std::string, std::variant<int32_t, std::string>>;

// Asks for an integer first and for text second. The variant remembers which it was, so integer 5
// and text "5" compare as different. A key that neither getter can read still gets an entry and is
// not dropped from the comparison.
Snapshot Take(const platform::Preferences& p) {
    Snapshot s;
    for (const std::string& k : p.Keys()) {
        if (auto i = p.GetInt(k)) {
            s[k] = *i;
        } else {
            s[k] = p.GetText(k).value_or("<unreadable>");
        }
    }
    return s;
}

// A player with a distinct value in every kind of field, awkward texts included.
void FillPlayer(UserData& d) {
    // Mixes a non-ASCII letter, quotes, a newline, a tab and a backslash, so the dump has to
    // escape it and the export has to carry it unchanged.
    d.nick = "Zo\xC3\xAB \"the\" streamer\n\t\\";
    d.money = Decimal::Parse("30286710.4");
    d.jewel = 77;
    d.viewers = 4321;
    d.broadcastlevel = 1234;
    d.totalBroadcastTime = DateTime::FromCivil(2025, 12, 31, 23, 59, 58);
    d.totalTouchCount = 99999;
    d.costume = Costume::Costume_4;
    // The 1, 2, 3, 4, 0 pattern would end in 0; the last grade is 4 instead, so a list that loses
    // its end does not pass for a default.
    d.HobbyGrade = {1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 4};
    d.Equipment[0] = 2;
    d.Equipment[13] = 1;
    d.MainMission = MISSION::BuyPet;
    d.MainMissionReward = REWARD::Jewel;
    // Negative and nine places deep, to catch a lost sign or rounding.
    d.MainMissionRewardAmount = Decimal::Parse("-0.000000001");
    d.IsSFX = false;
    d.IsSkipAds = true;
    // The trailing zero of "12.50" is part of the value under test: the dump must show it and not
    // shorten it to 12.5. The comma and quotes in the message would upset a naive text format.
    d.RewardItems = {RewardItem(REWARD::Money, Decimal::Parse("12.50"), "first, \"one\""),
                     RewardItem(REWARD::Jewel, Decimal(3), "\xEB\x91\x90 \xEB\xB2\x88\xEC\xA7\xB8")};
    // Only a few slots are filled, at different indexes, so a list that is shifted or packed
    // together shows up.
    d.UploadYoutube[2].strTitle = "clip, \"best\"";
    d.UploadYoutube[2].nHits = 9;
    d.UploadTwitch[0].strCategory = "Just Chatting";
    d.UploadTwitch[7].nComment = -5;
    // This is 2^96 - 1, 29 digits long. A double cannot hold it exactly, so any detour through
    // floating point would change it.
    d.permanentMoneyPerSecond = Decimal::Parse("79228162514264337593543950335");
    d.cameraPos = Camera_Position::Camera_Pos_2;
    d.chatScale = CHAT_SCALE::ChatScale_10;
    // One flag in the middle and the last of the seventeen, so both an offset and a short list are
    // noticed.
    d.IsAchievementComplete[3] = true;
    d.IsAchievementComplete[16] = true;
}

class SaveCommandTest : public ::testing::Test {
protected:
    // The context points at the fixture's clock and does not own it, so it must not outlive the
    // test.
    ToolContext Context() const {
        ToolContext c;
        c.now = &now;
        return c;  // no data folder unless a test names one
    }
    Result Run(std::vector<std::string> args, const ToolContext& context) {
        std::ostringstream out;
        std::ostringstream err;
        Result r;
        r.code = RunTool(args, context, out, err);
        r.out = out.str();
        r.err = err.str();
        return r;
    }
    // Runs with --data-dir pointing at folder (the first fixture folder unless told).
    Result Save(std::vector<std::string> args, const fs::path& folder) {
        // The command name goes in front and the folder option at the very end, so the option
        // follows whatever arguments the test gave, even an incomplete list.
        args.insert(args.begin(), "save");
        args.push_back("--data-dir");
        args.push_back(folder.string());
        return Run(args, Context());
    }
    Result Save(std::vector<std::string> args) { return Save(std::move(args), a.Path()); }

    std::unique_ptr<platform::SqlitePreferences> Open(const fs::path& folder) {
        // Opens the store afresh on each call. The caller owns it and closes it by letting it go,
        // which has to happen before a command runs on the same folder.
        return platform::SqlitePreferences::Open(platform::PreferencesPath(folder));
    }
    // The temporary store lives until Take has returned, then closes, so nothing is left open for
    // the next command.
    Snapshot StoreOf(const fs::path& folder) { return Take(*Open(folder)); }

    // Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
    // After a failure the caller gets an empty Json, whose lookups all read as Null.
    Json Dump(const fs::path& folder) {
        const Result r = Save({"dump"}, folder);
        EXPECT_EQ(r.code, kExitOk) << r.err;
        auto doc = JsonParser::Parse(r.out);
        EXPECT_TRUE(doc) << "not valid JSON:\n" << r.out;
        return doc ? *doc : Json{};
    }

    // A fixed clock shared by UserData and the tool's context, so results do not depend on the day
    // the tests run.
    platform::ManualNowSource now{DateTime::FromCivil(2026, 3, 4, 5, 6, 7)};
    TempDir a;
    TempDir b;
};

TEST_F(SaveCommandTest, DumpDecodesEveryStoredKey) {
    {
        auto store = Open(a.Path());
        UserData d(store.get(), now);
        FillPlayer(d);
        d.SaveAllData();
        // Written after SaveAllData, so this known text is what the dump finds.
        store->SetText("APP_EXIT_TIME", "2026-01-02 03:04:05");
        store->SetInt("SOMETHING_ELSE", 4);
        // RP has an entry in the Datas enum but is not a key the game stores, so it must be listed
        // under "other" beside the entirely unknown name.
        store->SetText("RP", "not a key the game stores");
    }
    const Json doc = Dump(a.Path());
    EXPECT_EQ(doc["store"].text, platform::PreferencesPath(a.Path()).string());
    const Json& keys = doc["keys"];
    // The 53 are the known keys; the two strangers are not counted here. With "missing" empty,
    // this shows that every known key was both stored and dumped.
    EXPECT_EQ(keys.members.size(), 53u);
    EXPECT_TRUE(doc["missing"].items.empty());

    EXPECT_EQ(keys["NICK_NAME"].text, "Zo\xC3\xAB \"the\" streamer\n\t\\");
    // Amounts are dumped as JSON strings, which keeps their digits out of a reader's
    // floating-point numbers.
    EXPECT_EQ(keys["MONEY"].text, "30286710.4");
    EXPECT_EQ(keys["MAINMISSION_REWARD_AMOUNT"].text, "-0.000000001");
    EXPECT_EQ(keys["PERMANENT_SECOND_GOLD"].text, "79228162514264337593543950335");
    EXPECT_EQ(keys["JEWEL"].Int(), 77);
    EXPECT_EQ(keys["LEVEL"].Int(), 1234);
    EXPECT_EQ(keys["COSTUME"].Int(), 4);
    EXPECT_EQ(keys["MAINMISSION_TYPE"].Int(), ToInt(MISSION::BuyPet));
    EXPECT_EQ(keys["TIME"].text, "2025-12-31 23:59:58");
    EXPECT_EQ(keys["APP_EXIT_TIME"].text, "2026-01-02 03:04:05");
    // The store keeps this option as an integer, but the dump shows it as true or false. The type
    // is checked first because boolean is also false on a node of any other type.
    EXPECT_EQ(keys["OPTION_SFX"].type, Json::Type::Bool);
    EXPECT_FALSE(keys["OPTION_SFX"].boolean);
    EXPECT_TRUE(keys["SKIP_ADS"].boolean);

    const Json& grades = keys["HOBBY_GRADE"];
    // Has to stop the test on a wrong size, since Int throws on the Null node that an index past
    // the end returns.
    ASSERT_EQ(grades.items.size(), 15u);
    EXPECT_EQ(grades[3].Int(), 4);
    EXPECT_EQ(grades[14].Int(), 4);
    EXPECT_EQ(keys["INTERIOR"][0].Int(), 2);

    const Json& rewards = keys["REWARD_ITEMS"];
    ASSERT_EQ(rewards.items.size(), 2u);
    EXPECT_EQ(rewards[0]["reward"].Int(), ToInt(REWARD::Money));
    EXPECT_EQ(rewards[0]["amount"].text, "12.50");
    EXPECT_EQ(rewards[0]["msg"].text, "first, \"one\"");
    EXPECT_EQ(rewards[1]["msg"].text, "\xEB\x91\x90 \xEB\xB2\x88\xEC\xA7\xB8");

    const Json& youtube = keys["UPLOAD_YOUTUBE"];
    // All eight slots appear, including the ones FillPlayer left alone, so an index in the dump is
    // the index in the game.
    ASSERT_EQ(youtube.items.size(), 8u);
    EXPECT_EQ(youtube[2]["strTitle"].text, "clip, \"best\"");
    EXPECT_EQ(youtube[2]["nHits"].Int(), 9);
    const Json& twitch = keys["UPLOAD_TWITCH"];
    ASSERT_EQ(twitch.items.size(), 8u);
    EXPECT_EQ(twitch[0]["strCategory"].text, "Just Chatting");
    EXPECT_EQ(twitch[7]["nComment"].Int(), -5);

    const Json& achievements = keys["ACHIEVEMENT_COMPLETE"];
    ASSERT_EQ(achievements.items.size(), 17u);
    EXPECT_TRUE(achievements[3].boolean);
    EXPECT_FALSE(achievements[4].boolean);
    EXPECT_TRUE(achievements[16].boolean);

    const Json& other = doc["other"];
    ASSERT_EQ(other.members.size(), 2u);
    EXPECT_EQ(other["SOMETHING_ELSE"].Int(), 4);
    EXPECT_EQ(other["RP"].text, "not a key the game stores");
}

// Plants one bad value at a time and expects the dump to succeed anyway, with that key shown as an
// object holding the raw value and an error text.
TEST_F(SaveCommandTest, UndecodableValuesAreShownRawWithTheReason) {
    // The kind held in the variant decides which setter stores it, so a case can be bad by its
    // content, such as "12x" for MONEY, or by its kind, such as the integer 5 for the same key.
    struct Case {
        const char* key;
        std::variant<int32_t, std::string> stored;
    };
    // Used below under keys that expect another element type: the record itself is well formed,
    // and it is the contents that do not fit.
    const std::vector<RewardItem> oneReward{RewardItem(REWARD::Jewel, Decimal(1), "x")};
    // Eight entries, as many as the YouTube list has, so the count cannot be what gives the wrong
    // type away.
    const std::vector<UploadTwitchData> twitch(8);
    const Case cases[] = {
        {"JEWEL", std::string("lots")},
        {"OPTION_BGM", std::string("yes")},
        {"MONEY", std::string("12x")},
        {"MONEY", int32_t{5}},
        {"NICK_NAME", int32_t{7}},
        {"EQUIPMENT", std::string("1,x,2")},
        {"PET", std::string("1,,2")},
        {"TIME", std::string("yesterday")},
        {"DAILY_TIME", std::string("")},
        {"UPLOAD_TWITCH", std::string("!!!!")},
        {"REWARD_ITEMS", std::string("AAAAAAAA")},
        {"ACHIEVEMENT_COMPLETE", SetStructData(std::span<const RewardItem>(oneReward))},
        {"UPLOAD_YOUTUBE", SetStructData(std::span<const UploadTwitchData>(twitch))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        {
            auto store = Open(a.Path());
            store->SetInt("VIEWERS", 12);  // a readable neighbour must still decode
            if (const auto* i = std::get_if<int32_t>(&c.stored)) {
                store->SetInt(c.key, *i);
            } else {
                store->SetText(c.key, std::get<std::string>(c.stored));
            }
        }
        const Json doc = Dump(a.Path());
        const Json& v = doc["keys"][c.key];
        // A value that decodes is dumped as a plain value or an array in these cases, so an object
        // here is the sign of the fallback.
        ASSERT_EQ(v.type, Json::Type::Object);
        if (const auto* i = std::get_if<int32_t>(&c.stored)) {
            EXPECT_EQ(v["raw"].Int(), *i);
        } else {
            EXPECT_EQ(v["raw"].text, std::get<std::string>(c.stored));
        }
        EXPECT_FALSE(v["error"].text.empty());
        EXPECT_EQ(doc["keys"]["VIEWERS"].Int(), 12);
        // Removes the bad value so that the next case is alone with its own. The temporary store
        // closes at the end of this statement, before the loop opens the folder again.
        Open(a.Path())->DeleteKey(c.key);
    }
}

TEST_F(SaveCommandTest, DumpOfAFreshPlayerCreatesNothing) {
    // Not created on purpose: a dump of it must succeed, list every known key as missing, and
    // still leave no folder behind.
    const fs::path folder = a.Path() / "not-yet";
    const Json doc = Dump(folder);
    EXPECT_TRUE(doc["keys"].members.empty());
    EXPECT_EQ(doc["missing"].items.size(), 53u);
    // Missing keys come in the order of the Datas enum, from MONEY to APP_EXIT_TIME, so the last
    // of the 53 is at index 52.
    EXPECT_EQ(doc["missing"][0].text, "MONEY");
    EXPECT_EQ(doc["missing"][52].text, "APP_EXIT_TIME");
    EXPECT_FALSE(fs::exists(folder));
}

// Reading a save changes nothing in its folder: no journal files appear, and a damaged store is
// reported, not moved (support may want it exactly as it was).
TEST_F(SaveCommandTest, DumpAndExportLeaveTheFolderAsItWas) {
    // Maps each file name to its full contents, so an added file, a removed one or a single
    // changed byte makes two listings differ.
    auto listing = [](const fs::path& dir) {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(dir)) {
            std::ifstream in(e.path(), std::ios::binary);
            files[e.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
        }
        return files;
    };
    {
        auto store = Open(a.Path());
        UserData d(store.get(), now);
        FillPlayer(d);
        ASSERT_TRUE(d.SaveAllData());
    }
    const auto before = listing(a.Path());
    EXPECT_EQ(Dump(a.Path())["keys"]["LEVEL"].Int(), 1234);
    // Exports into the other folder, since a backup written next to the store would itself change
    // the listing.
    EXPECT_EQ(Save({"export", (b.Path() / "backup.dat").string()}).code, kExitOk);
    // Compared as a plain bool, so a failure does not print whole database files.
    EXPECT_TRUE(listing(a.Path()) == before);

    const std::string junk = "this is not a database, just some bytes that happen to be here";
    {
        std::ofstream f(platform::PreferencesPath(a.Path()), std::ios::binary | std::ios::trunc);
        f << junk;
    }
    // Taken after the block above has closed the file, so the junk is fully on disk when it is
    // listed.
    const auto damaged = listing(a.Path());
    for (const char* command : {"dump", "export"}) {
        SCOPED_TRACE(command);
        std::vector<std::string> args{command};
        // Only export takes a path; with one, dump would fail as a usage error and not on the
        // damaged store.
        if (std::string_view(command) == "export") args.push_back((b.Path() / "other.dat").string());
        const Result r = Save(args);
        EXPECT_EQ(r.code, kExitFailed);
        EXPECT_NE(r.err.find("is damaged"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("nothing was changed"), std::string::npos) << r.err;
        EXPECT_TRUE(listing(a.Path()) == damaged);
    }
    EXPECT_FALSE(fs::exists(b.Path() / "other.dat"));
}

// While the game holds the folder, commands that write refuse with a plain reason and change
// nothing; reading still works.
TEST_F(SaveCommandTest, CommandsThatWriteRefuseWhileTheGameRuns) {
    {
        auto store = Open(a.Path());
        UserData d(store.get(), now);
        FillPlayer(d);
        ASSERT_TRUE(d.SaveAllData());
    }
    // Made before the lock is taken, so the import below has a good file and can be refused only
    // because of the lock.
    ASSERT_EQ(Save({"export", (b.Path() / "backup.dat").string()}).code, kExitOk);
    const Snapshot before = StoreOf(a.Path());
    // This takes the folder's lock without opening the store, which is why the dump at the end
    // still works. The lock must stay in scope until then.
    auto game = platform::DataDirLock::Acquire(a.Path());
    ASSERT_TRUE(game.held());

    const std::vector<std::vector<std::string>> writes = {
        {"set", "JEWEL", "--int", "5"},
        {"import", (b.Path() / "backup.dat").string()},
    };
    for (const auto& args : writes) {
        SCOPED_TRACE(args[0]);
        const Result r = Save(args);
        EXPECT_EQ(r.code, kExitFailed);
        EXPECT_NE(r.err.find("the game is running on " + a.Path().string()), std::string::npos) << r.err;
    }
    EXPECT_TRUE(StoreOf(a.Path()) == before);
    EXPECT_EQ(Dump(a.Path())["keys"]["JEWEL"].Int(), 77);
}

// Backups list newest first with what they hold; a restore puts one back whole, after backing up
// the current save, and a bad choice or an unreadable backup changes nothing.
TEST_F(SaveCommandTest, BackupsListAndRestoreThroughTheCheckedPath) {
    platform::StoreBackups backups(platform::PreferencesPath(a.Path()));
    {
        auto store = Open(a.Path());
        UserData d(store.get(), now);
        FillPlayer(d);
        // The level also picks the day: 100 is backed up on 1 February and 200 on 2 February, so
        // each backup can be told apart by date and by level.
        for (int level : {100, 200}) {
            d.broadcastlevel = level;
            ASSERT_TRUE(d.SaveAllData());
            std::string why;
            ASSERT_TRUE(backups.Make(*store, DateTime::FromCivil(2026, 2, level / 100, 10, 0, 0), &why)) << why;
        }
        // The live save differs from both backups in level and in jewels. Finding 77 jewels after
        // the restore then shows that the whole save came back, not just its level.
        d.broadcastlevel = 300;
        d.jewel = 5;
        ASSERT_TRUE(d.SaveAllData());
    }
    const Result listed = Save({"backups"});
    ASSERT_EQ(listed.code, kExitOk) << listed.err;
    const size_t first = listed.out.find("1  2026-02-02 10:00:00  level 200  money 30286710.4");
    const size_t second = listed.out.find("2  2026-02-01 10:00:00  level 100  money 30286710.4");
    EXPECT_NE(first, std::string::npos) << listed.out;
    EXPECT_NE(second, std::string::npos) << listed.out;
    EXPECT_LT(first, second);

    const Snapshot before = StoreOf(a.Path());
    // With two backups the valid choices are 1 and 2, so 0 and 3 lie just outside; the other two
    // are not a positive number at all.
    for (const char* bad : {"0", "3", "x", "-1"}) {
        SCOPED_TRACE(bad);
        const Result r = Save({"restore-backup", bad});
        EXPECT_EQ(r.code, kExitUsage);
        EXPECT_NE(r.err.find("nothing changed"), std::string::npos) << r.err;
    }
    EXPECT_TRUE(StoreOf(a.Path()) == before);

    // Choice 2 is the older backup, the one with level 100.
    const Result restored = Save({"restore-backup", "2"});
    ASSERT_EQ(restored.code, kExitOk) << restored.err;
    auto store = Open(a.Path());
    EXPECT_EQ(store->GetInt("LEVEL"), 100);
    EXPECT_EQ(store->GetInt("JEWEL"), 77);
    EXPECT_EQ(store->GetText("NICK_NAME"), "Zo\xC3\xAB \"the\" streamer\n\t\\");
    // Closed here so that the commands further down do not find the store in use.
    store.reset();
    // What was there before the restore is now the newest backup.
    const auto list = backups.List();
    // The two made above and the one the restore made of the level 300 save, which comes first.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].level, 300);

    // The list counts from 0 and the command from 1, so list[1] is the backup that "2" selects.
    std::ofstream(list[1].file, std::ios::binary | std::ios::trunc) << "damaged";
    const Snapshot restoredState = StoreOf(a.Path());
    const Result broken = Save({"restore-backup", "2"});
    EXPECT_EQ(broken.code, kExitFailed);
    EXPECT_NE(broken.err.find("cannot be read"), std::string::npos) << broken.err;
    EXPECT_TRUE(StoreOf(a.Path()) == restoredState);
}

// The running game holds its store; every command says so, changes nothing and fails, and
// works again once the game has closed it.
TEST_F(SaveCommandTest, CommandsRefuseAStoreTheRunningGameHolds) {
    {
        auto store = Open(a.Path());
        store->SetInt("JEWEL", 12);
    }
    const fs::path exported = b.Path() / "export.bin";
    ASSERT_EQ(Save({"export", exported.string()}).code, kExitOk);
    {
        auto game = Open(a.Path());
        // Confirms that the store really is a file on disk, since that is what the commands have
        // to collide with.
        ASSERT_TRUE(game->IsOnDisk());
        // Unlike the folder lock in the earlier test, an open store stops the reading commands as
        // well, so dump and export are in this list.
        const std::vector<std::vector<std::string>> commands = {
            {"dump"}, {"set", "JEWEL", "--int", "99"}, {"export", (b.Path() / "other.bin").string()},
            {"import", exported.string()}};
        for (const auto& command : commands) {
            const Result r = Save(command);
            EXPECT_EQ(r.code, kExitFailed) << command[0];
            EXPECT_NE(r.err.find("the game is running"), std::string::npos) << command[0] << ": " << r.err;
        }
        // Read through the handle that is already open, which shows what the game itself would
        // see.
        EXPECT_EQ(game->GetInt("JEWEL"), 12);
        EXPECT_FALSE(fs::exists(b.Path() / "other.bin"));
    }
    EXPECT_EQ(Dump(a.Path())["keys"]["JEWEL"].Int(), 12);
}

TEST_F(SaveCommandTest, DataFolderComesFromTheOptionOrTheEnvironment) {
    ToolContext fromEnv = Context();
    // The environment value is passed in through the context, so the test does not touch the
    // variables of its own process.
    fromEnv.sources.dataDirEnv = b.Path().string();
    ASSERT_EQ(Run({"save", "set", "JEWEL", "--int", "5"}, fromEnv).code, kExitOk);
    EXPECT_EQ(Open(b.Path())->GetInt("JEWEL"), 5);

    // The option wins over the environment, in either spelling.
    ASSERT_EQ(Run({"save", "--data-dir=" + a.Path().string(), "set", "JEWEL", "--int", "6"}, fromEnv).code,
              kExitOk);
    EXPECT_EQ(Open(a.Path())->GetInt("JEWEL"), 6);
    EXPECT_EQ(Open(b.Path())->GetInt("JEWEL"), 5);

    // With neither the option nor the environment value there is no folder to work on. That counts
    // as a failed run, not as a usage error.
    const Result none = Run({"save", "dump"}, Context());
    EXPECT_EQ(none.code, kExitFailed);
    EXPECT_NE(none.err.find("data folder"), std::string::npos);
}

TEST_F(SaveCommandTest, SetWritesOneRawValueOfTheKeysKind) {
    // The smallest 32-bit integer, which must be accepted; the refused list below has 2147483648,
    // one past the largest.
    ASSERT_EQ(Save({"set", "JEWEL", "--int", "-2147483648"}).code, kExitOk);
    // What follows --text is taken as the value even when it begins with dashes.
    ASSERT_EQ(Save({"set", "NICK_NAME", "--text", "--looks like an option"}).code, kExitOk);
    ASSERT_EQ(Save({"set", "MONEY", "--text", "1e5"}).code, kExitOk);  // raw: the game reads it as 0
    ASSERT_EQ(Save({"set", "OPTION_SFX", "--int", "0"}).code, kExitOk);
    ASSERT_EQ(Save({"set", "APP_EXIT_TIME", "--text", "2026-01-01 00:00:00"}).code, kExitOk);
    {
        auto store = Open(a.Path());
        EXPECT_EQ(store->GetInt("JEWEL"), INT32_MIN);
        EXPECT_EQ(store->GetText("NICK_NAME"), "--looks like an option");
        EXPECT_EQ(store->GetText("MONEY"), "1e5");
        EXPECT_EQ(store->GetInt("OPTION_SFX"), 0);
        EXPECT_EQ(store->GetText("APP_EXIT_TIME"), "2026-01-01 00:00:00");
    }
    // Taken after the good writes above, so it holds five known values that a refused command
    // might disturb.
    const Snapshot before = StoreOf(a.Path());

    // Each entry breaks one rule of the command. In the entry that ends with --int, the next
    // argument is the --data-dir that Save appends, and the command must still be refused.
    const std::vector<std::vector<std::string>> refused{
        {"set", "JEWELS", "--int", "1"},  // no such key
        {"set", "jewel", "--int", "1"},   // keys are exact
        {"set", "RP", "--int", "1"},      // a key the game never stores
        {"set", "MONEY", "--int", "5"},   // MONEY holds a text
        {"set", "JEWEL", "--text", "5"},  // JEWEL holds an integer
        {"set", "JEWEL", "--int", "12abc"},
        {"set", "JEWEL", "--int", "2147483648"},  // beyond 32 bits
        {"set", "JEWEL", "--int", ""},
        {"set", "JEWEL", "--number", "1"},
        {"set", "JEWEL", "--int"},
        {"set", "JEWEL", "--int", "1", "--text", "x"},
        {"set", "JEWEL"},
    };
    for (const auto& args : refused) {
        const Result r = Save(args);
        EXPECT_EQ(r.code, kExitUsage) << args[1];
        EXPECT_NE(r.err.find("usage:"), std::string::npos);
    }
    EXPECT_EQ(StoreOf(a.Path()), before);
}

TEST_F(SaveCommandTest, ExportThenImportMovesTheWholeSaveToAnotherFolder) {
    {
        auto store = Open(a.Path());
        UserData d(store.get(), now);
        FillPlayer(d);
        d.SaveAllData();
        // The export loads the save into a player, which fills this gap with a default, and the
        // import then writes that default as a real key.
        store->DeleteKey("VIEWER_INCREASE");  // an older save without this key
    }
    const Snapshot exportedFrom = StoreOf(a.Path());
    // Sits in the same folder as the store, which is fine here because the comparison below reads
    // the store's keys and not the folder's files.
    const fs::path file = a.Path() / "backup.sav";
    const Result ex = Save({"export", file.string()});
    ASSERT_EQ(ex.code, kExitOk) << ex.err;
    EXPECT_EQ(StoreOf(a.Path()), exportedFrom) << "export must not write to the store";

    {
        // The target already holds a save, so the test can tell keys the import replaces from keys
        // it leaves alone.
        auto store = Open(b.Path());
        store->SetInt("JEWEL", 1);                               // replaced by the import
        store->SetText("APP_EXIT_TIME", "2020-02-02 02:02:02");  // not part of the record: kept
    }
    const Result im = Save({"import", file.string()}, b.Path());
    ASSERT_EQ(im.code, kExitOk) << im.err;

    auto store = Open(b.Path());
    // The end is exclusive, so APP_EXIT_TIME is left out; it is checked separately below. The five
    // names in the condition are in the enum but must not appear in the store.
    for (int32_t k = ToInt(Datas::MONEY); k < ToInt(Datas::APP_EXIT_TIME); ++k) {
        const auto key = static_cast<Datas>(k);
        const bool stored = key != Datas::RP && key != Datas::HAIRCOSTUME && key != Datas::BODYCOSTUME &&
                            key != Datas::INTERIOR_PURCHASE && key != Datas::EQUIPMENT_PURCHASE;
        EXPECT_EQ(store->HasKey(DatasName(key)), stored) << DatasName(key);
    }
    EXPECT_EQ(store->GetText("APP_EXIT_TIME"), "2020-02-02 02:02:02");
    EXPECT_EQ(store->GetInt("VIEWER_INCREASE"), 1);  // the default the export loaded

    // An in-memory store is enough here, since this player is only filled for comparison and is
    // not saved.
    platform::MemoryPreferences expectedStore;
    UserData expected(&expectedStore, now);
    FillPlayer(expected);
    UserData restored(store.get(), now);
    // Reads the imported store through the game's own loading code, so the comparison covers what
    // a player would get and not just the raw texts.
    restored.LoadAllData();
    EXPECT_EQ(restored.nick, expected.nick);
    EXPECT_EQ(restored.money.ToString(), "30286710.4");
    EXPECT_EQ(restored.jewel, 77);
    EXPECT_EQ(restored.broadcastlevel, 1234);
    EXPECT_EQ(restored.totalBroadcastTime, expected.totalBroadcastTime);
    EXPECT_EQ(restored.costume, Costume::Costume_4);
    EXPECT_EQ(restored.HobbyGrade, expected.HobbyGrade);
    EXPECT_EQ(restored.Equipment, expected.Equipment);
    EXPECT_EQ(restored.Interior, expected.Interior);
    EXPECT_EQ(restored.MainMission, MISSION::BuyPet);
    EXPECT_EQ(restored.MainMissionRewardAmount.ToString(), "-0.000000001");
    EXPECT_FALSE(restored.IsSFX);
    EXPECT_TRUE(restored.IsSkipAds);
    EXPECT_EQ(restored.RewardItems, expected.RewardItems);
    EXPECT_EQ(restored.UploadYoutube, expected.UploadYoutube);
    EXPECT_EQ(restored.UploadTwitch, expected.UploadTwitch);
    EXPECT_EQ(restored.permanentMoneyPerSecond, expected.permanentMoneyPerSecond);
    EXPECT_EQ(restored.cameraPos, Camera_Position::Camera_Pos_2);
    EXPECT_EQ(restored.chatScale, CHAT_SCALE::ChatScale_10);
    EXPECT_EQ(restored.IsAchievementComplete, expected.IsAchievementComplete);
}

// A backup is only worth making if it can be restored: whatever texts the store holds, an export
// either writes a file that import accepts or writes nothing and says why.
TEST_F(SaveCommandTest, EveryExportedFileCanBeImported) {
    // The NUL sits inside the text, so its length is given: 3 + 1 + 6 = 10. The two broken ones
    // hold a stray byte and a three-byte sequence without its end.
    const std::string nicks[] = {
        "plain",
        "\xEC\x8A\xA4\xED\x8A\xB8\xEB\xA6\xAC\xEB\xA8\xB8",
        std::string("nul\0inside", 10),
        "bad \xFF byte",
        "cut \xE2\x82",
        std::string(5000, 'n'),
    };
    int n = 0;
    for (const std::string& nick : nicks) {
        SCOPED_TRACE(n);
        const fs::path from = a.Path() / ("from" + std::to_string(n));
        const fs::path to = b.Path() / ("to" + std::to_string(n));
        // The increment has to come here, after both folders have used the same number, or the
        // names of one case would not match.
        const fs::path file = a.Path() / ("backup" + std::to_string(n++) + ".sav");
        // Only the source folder is made in advance; the import is left to create its own target.
        fs::create_directories(from);
        Open(from)->SetText("NICK_NAME", nick);
        const Result ex = Save({"export", file.string()}, from);
        // A refusal is allowed, but it must be a clean one: the failure code, a message, and no
        // file left behind.
        if (ex.code != kExitOk) {
            EXPECT_EQ(ex.code, kExitFailed);
            EXPECT_NE(ex.err.find("nothing exported"), std::string::npos) << ex.err;
            EXPECT_FALSE(fs::exists(file));
            continue;
        }
        const Result im = Save({"import", file.string()}, to);
        EXPECT_EQ(im.code, kExitOk) << im.err;
        // Broken bytes may come back mended; everything else exactly.
        if (nick.find('\xFF') == std::string::npos && nick.find('\xE2') == std::string::npos) {
            EXPECT_EQ(Open(to)->GetText("NICK_NAME"), nick);
        }
    }
}

TEST_F(SaveCommandTest, ImportOfADamagedOrHostileFileChangesNothing) {
    {
        auto store = Open(a.Path());
        UserData d(store.get(), now);
        FillPlayer(d);
        d.SaveAllData();
    }
    const fs::path good = a.Path() / "good.sav";
    ASSERT_EQ(Save({"export", good.string()}).code, kExitOk);
    std::vector<char> record;
    {
        std::ifstream f(good, std::ios::binary);
        record.assign(std::istreambuf_iterator<char>(f), {});
    }
    // Guarantees that the loop below makes at least two cuts, at 1 and 54 bytes.
    ASSERT_GT(record.size(), 100u);

    {
        auto store = Open(b.Path());
        store->SetInt("JEWEL", 3);
        store->SetText("NICK_NAME", "keep me");
    }
    const Snapshot before = StoreOf(b.Path());

    // Writes by length in binary mode, so NUL bytes and line ends reach the file unchanged.
    auto writeFile = [&](const std::string& name, const std::string& bytes) {
        const fs::path p = a.Path() / name;
        std::ofstream f(p, std::ios::binary | std::ios::trunc);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return p;
    };
    // Ranges from paths that cannot be read as a file, through wrong contents, to 16777217 zero
    // bytes, one more than 16 MiB.
    std::vector<fs::path> bad{
        a.Path() / "does-not-exist.sav",
        a.Path(),  // a folder
        writeFile("empty.sav", ""),
        writeFile("text.sav", "MONEY=999999999\n"),
        writeFile("base64.sav", "AAEAAAD/////AQAAAAAAAAAMAgAAAA=="),
        writeFile("huge.sav", std::string((size_t{16} << 20) + 1, '\0')),
    };
    // Every cut of a good record ends before its end marker.
    for (size_t n = 1; n < record.size(); n += 53)
        bad.push_back(writeFile("cut-" + std::to_string(n) + ".sav", std::string(record.data(), n)));
    // A record whose root is not the player.
    {
        // A genuine record of seventeen flags, well formed by itself, so it has to be refused for
        // what it contains.
        std::array<bool, 17> f{};
        const std::string text = SetStructData(std::span<const bool>(f));
        bad.push_back(writeFile("record-text.sav", text));
    }

    for (const fs::path& p : bad) {
        SCOPED_TRACE(p.filename().string());
        const Result r = Save({"import", p.string()}, b.Path());
        EXPECT_EQ(r.code, kExitFailed);
        EXPECT_NE(r.err.find("nothing changed"), std::string::npos) << r.err;
        // Compared after every file, so the trace names the one that changed the store.
        EXPECT_EQ(StoreOf(b.Path()), before);
    }

    // A refused import does not even create a store where there was none.
    const fs::path fresh = b.Path() / "fresh";
    EXPECT_EQ(Save({"import", (a.Path() / "empty.sav").string()}, fresh).code, kExitFailed);
    EXPECT_FALSE(fs::exists(fresh));
}

TEST_F(SaveCommandTest, UnknownCommandsPrintUsageAndExitTwo) {
    // Arguments go straight to Run, without the folder option that Save adds, so the last case can
    // end in a bare --data-dir.
    const std::vector<std::vector<std::string>> cases{
        {},
        {"bogus"},
        {"tables"},
        {"tables", "nope"},
        {"tables", "items", "extra"},
        {"save"},
        {"save", "frob"},
        {"save", "dump", "extra"},
        {"save", "export"},
        {"save", "import", "a", "b"},
        {"save", "dump", "--data-dir"},
    };
    for (const auto& args : cases) {
        const Result r = Run(args, Context());
        // back() on an empty vector is undefined, and the first case has no arguments, hence the
        // test for empty.
        EXPECT_EQ(r.code, kExitUsage) << (args.empty() ? "(none)" : args.back());
        EXPECT_NE(r.err.find("usage:"), std::string::npos);
        // After an error the usage text goes to the error stream and normal output stays empty;
        // when help is asked for, it is the normal output.
        EXPECT_TRUE(r.out.empty());
    }
    const Result help = Run({"help"}, Context());
    EXPECT_EQ(help.code, kExitOk);
    EXPECT_NE(help.out.find("usage:"), std::string::npos);
}

}  // namespace
