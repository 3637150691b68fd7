/*
 * Builds LanguageMGR from small in-memory word tables and checks how rows become words and chat
 * lines, and how the language for lookups is chosen. The table is read when the manager is
 * constructed; a lookup then picks the column by nLanguage in the game data of the running
 * GameManager, which the fixture's root provides. The last tests cover where the system language
 * comes from: the environment variables, or an option that overrides them.
 */
#include "shell/LanguageMGR.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/GameManager.h"
#include "core/Utils.h"
#include "platform/MemoryPreferences.h"
#include "platform/NowSource.h"
#include "platform/SystemLanguage.h"
#include "platform/TextResources.h"

namespace {

// Text resources held in memory, so each test states its own small table.
class MemoryTextResources final : public platform::TextResources {
public:
    // std::less<> lets find take the string_view in LoadText without building a std::string first.
    std::map<std::string, std::string, std::less<>> texts;
    std::optional<std::string> LoadText(std::string_view name) const override {
        const auto it = texts.find(name);
        if (it == texts.end()) return std::nullopt;
        return it->second;
    }
};

class LanguageMGRTest : public ::testing::Test {
protected:
    platform::MemoryPreferences store;
    platform::ManualNowSource now{DateTime()};
    // Not passed to LanguageMGR, yet its gameData.nLanguage steers the lookups and is what
    // SettingValues_LanguageType sets, so it has to exist before a manager is used.
    GameManager root{store, now};
    MemoryTextResources resources;
    platform::FixedSystemLanguage korean{"ko_KR.UTF-8"};

    // The table has to be in place before the manager is made, since the constructor loads it; a
    // second call replaces the text for later managers.
    std::unique_ptr<LanguageMGR> Load(std::string table) {
        resources.texts["Language_translation"] = std::move(table);
        return std::make_unique<LanguageMGR>(resources, korean);
    }
    void SetLanguage(LANGUAGE language) { root.gameData.nLanguage = language; }
};

TEST_F(LanguageMGRTest, WordFollowsTheRunsLanguage) {
    auto mgr = Load("key,kor,eng,jpn\n\"UI_OK\",\"확인\",\"OK\",\"オーケー\"\n");
    SetLanguage(LANGUAGE::KOREAN);
    EXPECT_EQ(mgr->Get_LocalizingWord(LOCALIZINGWORD::UI_OK), "확인");
    // No reload between these lookups: the language is read at the call, so a switch takes effect
    // at once.
    SetLanguage(LANGUAGE::ENGLISH);
    EXPECT_EQ(mgr->Get_LocalizingWord(LOCALIZINGWORD::UI_OK), "OK");
    SetLanguage(LANGUAGE::JAPANESE);
    EXPECT_EQ(mgr->Get_LocalizingWord(LOCALIZINGWORD::UI_OK), "オーケー");
    EXPECT_EQ(mgr->Get_LocalizingWord("UI_OK"), "オーケー");
}

// The short "... ago" text of the upload lists reads its words from the running word table, in
// the run's language; with no word table left it has no words.
TEST_F(LanguageMGRTest, RelativeTimeTextUsesTheRunningWordTable) {
    auto mgr = Load("key,kor,eng,jpn\n\"UI_DAY_AGO\",\"{0}일 전\",\"{0}d ago\",\"{0}日前\"\n"
                    "\"UI_MIN_AGO\",\"{0}분 전\",\"{0}m ago\",\"{0}分前\"\n");
    struct Case {
        LANGUAGE language;
        const char* end;
        std::string text;
    };
    const Case cases[] = {
        {LANGUAGE::ENGLISH, "2024-01-03 00:00:00", "2d ago"},
        {LANGUAGE::JAPANESE, "2024-01-03 00:00:00", "2日前"},
        {LANGUAGE::KOREAN, "2024-01-01 00:07:00", "7분 전"},
    };
    for (const Case& c : cases) {
        SetLanguage(c.language);
        // The words hold a {0} that takes the number: January 1 to 3 gives 2 with UI_DAY_AGO, and
        // seven minutes give 7 with UI_MIN_AGO.
        EXPECT_EQ(Utils::GetRegistrationElapsedTime("2024-01-01 00:00:00", c.end), c.text) << c.end;
    }
    // Destroying the manager must also end its use by Utils, which reaches the table without being
    // handed it.
    mgr.reset();
    SetLanguage(LANGUAGE::ENGLISH);
    EXPECT_EQ(Utils::GetRegistrationElapsedTime("2024-01-01 00:00:00", "2024-01-03 00:00:00"), "");
}

TEST_F(LanguageMGRTest, UnknownWordsAreEmpty) {
    auto mgr = Load("key,kor,eng,jpn\n\"UI_OK\",\"확인\",\"OK\",\"OK\"\n\"UI_BOGUS\",\"a\",\"b\",\"c\"\n");
    EXPECT_EQ(mgr->Get_LocalizingWord(LOCALIZINGWORD::NONE), "");
    EXPECT_EQ(mgr->Get_LocalizingWord(LOCALIZINGWORD::UI_CANCEL), "");  // an id without a row
    EXPECT_EQ(mgr->Get_LocalizingWord(static_cast<LOCALIZINGWORD>(266)), "");  // a gap in the ids
    EXPECT_EQ(mgr->Get_LocalizingWord(static_cast<LOCALIZINGWORD>(9999)), "");
    EXPECT_EQ(mgr->Get_LocalizingWord("UI_BOGUS"), "");
    EXPECT_EQ(mgr->Get_LocalizingWord("ui_ok"), "");  // names are matched exactly
    EXPECT_EQ(mgr->Get_LocalizingWord(""), "");
    // UI_BOGUS has a row but no id of that name, so it is dropped on loading and UI_OK is the one
    // entry.
    EXPECT_EQ(mgr->dicLocalization.size(), 1u);
}

TEST_F(LanguageMGRTest, NameFormMatchesIdForm) {
    auto mgr = Load("key,kor,eng,jpn\n\"PET_3\",\"오리\",\"Duck\",\"アヒル\"\n");
    SetLanguage(LANGUAGE::ENGLISH);
    EXPECT_EQ(static_cast<int>(LOCALIZINGWORD::PET_3), 36);
    EXPECT_EQ(mgr->Get_LocalizingWord("PET_3"), "Duck");
    EXPECT_EQ(mgr->Get_LocalizingWord("PET_3"), mgr->Get_LocalizingWord(LOCALIZINGWORD::PET_3));
}

// Chat rows are sorted by key: CHAT_NORMAL to ViewerMsg, CHAT_TIP to CreatorMsg, CHAT_NICKNAME to
// viewerNick, while CHAT_SOMETHING goes nowhere. Repeated keys add lines here, unlike word rows,
// where the first one stays.
TEST_F(LanguageMGRTest, ChatRowsFillTheirListsInTableOrderAndNeverTheWordMap) {
    auto mgr = Load(
        "key,kor,eng,jpn\n"
        "\"CHAT_NORMAL\",\"안녕\",\"hi\",\"やあ\"\n"
        "\"CHAT_TIP\",\"팁\",\"tip\",\"ヒント\"\n"
        "\"CHAT_NORMAL\",\"둘\",\"two\",\"に\"\n"
        "\"CHAT_SOMETHING\",\"x\",\"y\",\"z\"\n"
        "\"CHAT_NICKNAME\",\"닉\",\"nick\",\"ニック\"\n");
    ASSERT_EQ(mgr->chatLines.ViewerMsg.size(), 2u);
    EXPECT_EQ(mgr->chatLines.ViewerMsg[0], (ChatLine{"안녕", "hi", "やあ"}));
    EXPECT_EQ(mgr->chatLines.ViewerMsg[1], (ChatLine{"둘", "two", "に"}));
    ASSERT_EQ(mgr->chatLines.CreatorMsg.size(), 1u);
    // Cells keep the column order kor, eng, jpn, so index 1 is the English text.
    EXPECT_EQ(mgr->chatLines.CreatorMsg[0][1], "tip");
    EXPECT_EQ(mgr->chatLines.viewerNick.size(), 1u);
    EXPECT_TRUE(mgr->dicLocalization.empty());
    EXPECT_EQ(mgr->Get_LocalizingWord(LOCALIZINGWORD::CHAT_NORMAL), "");
    EXPECT_EQ(mgr->Get_LocalizingWord(LOCALIZINGWORD::CHATTING_TIP), "");
    EXPECT_EQ(mgr->Get_LocalizingWord("CHAT_TIP"), "");
}

TEST_F(LanguageMGRTest, CellRules) {
    auto mgr = Load(
        "key,kor,eng,jpn\n"
        "\"UI_OK\",\"first\",\"first\",\"first\"\n"
        "\"UI_OK\",\"second\",\"second\",\"second\"\n"
        "\"UI_COUNT\",007,1.5,\"x\"\n"
        "\"UI_CANCEL\",\"취소\"\n"
        ",\"no key\",\"no key\",\"no key\"\n"
        "\"UI_CONTINUE\",\"한 줄\\n두 줄\",\"a, b\",\"c\"\n");
    SetLanguage(LANGUAGE::KOREAN);
    EXPECT_EQ(mgr->Get_LocalizingWord(LOCALIZINGWORD::UI_OK), "first");  // the first row stays
    EXPECT_EQ(mgr->Get_LocalizingWord(LOCALIZINGWORD::UI_COUNT), "7");   // numbers in plain form
    EXPECT_EQ(mgr->Get_LocalizingWord(LOCALIZINGWORD::UI_CANCEL), "취소");
    // The table holds a backslash and an n here, which the manager turns into a line break.
    EXPECT_EQ(mgr->Get_LocalizingWord(LOCALIZINGWORD::UI_CONTINUE), "한 줄\n두 줄");
    SetLanguage(LANGUAGE::ENGLISH);
    EXPECT_EQ(mgr->Get_LocalizingWord(LOCALIZINGWORD::UI_COUNT), "1.5");
    EXPECT_EQ(mgr->Get_LocalizingWord(LOCALIZINGWORD::UI_CANCEL), "");  // missing cell
    EXPECT_EQ(mgr->Get_LocalizingWord(LOCALIZINGWORD::UI_CONTINUE), "a, b");
    // UI_OK, UI_COUNT, UI_CANCEL and UI_CONTINUE; the repeated UI_OK row and the row without a key
    // add nothing.
    EXPECT_EQ(mgr->dicLocalization.size(), 4u);
}

TEST_F(LanguageMGRTest, MissingTableLeavesNoWordsAndNoChat) {
    LanguageMGR mgr(resources, korean);
    EXPECT_TRUE(mgr.dicLocalization.empty());
    EXPECT_TRUE(mgr.chatLines.ViewerMsg.empty());
    EXPECT_TRUE(mgr.chatLines.viewerNick.empty());
    EXPECT_EQ(mgr.Get_LocalizingWord(LOCALIZINGWORD::TITLE), "");
}

TEST_F(LanguageMGRTest, SettingValuesLanguageTypeReadsTheSystemLanguage) {
    resources.texts["Language_translation"] = "key,kor,eng,jpn\n\"UI_OK\",\"확인\",\"OK\",\"了解\"\n";
    // The language part is compared whole and without regard to case: JA_jp is Japanese, while
    // kok_IN and jav merely begin like ko and ja and fall back to English.
    const struct {
        const char* locale;
        LANGUAGE expected;
    } cases[] = {
        {"ko_KR.UTF-8", LANGUAGE::KOREAN}, {"ko", LANGUAGE::KOREAN},       {"ja_JP.UTF-8", LANGUAGE::JAPANESE},
        {"ja", LANGUAGE::JAPANESE},        {"JA_jp", LANGUAGE::JAPANESE},  {"fr_FR.UTF-8", LANGUAGE::ENGLISH},
        {"en_US", LANGUAGE::ENGLISH},      {"C", LANGUAGE::ENGLISH},       {"", LANGUAGE::ENGLISH},
        {"kok_IN", LANGUAGE::ENGLISH},     {"jav", LANGUAGE::ENGLISH},
    };
    for (const auto& c : cases) {
        platform::FixedSystemLanguage system(c.locale);
        LanguageMGR mgr(resources, system);
        // Starts from a language other than the expected one, so a call that set nothing would
        // fail the check.
        SetLanguage(LANGUAGE::KOREAN);
        if (c.expected == LANGUAGE::KOREAN) SetLanguage(LANGUAGE::ENGLISH);
        mgr.SettingValues_LanguageType();
        EXPECT_EQ(root.gameData.nLanguage, c.expected) << c.locale;
    }
    // On a Japanese device the English column is never used; on a French one it is.
    platform::FixedSystemLanguage japanese("ja_JP.UTF-8");
    LanguageMGR ja(resources, japanese);
    ja.SettingValues_LanguageType();
    EXPECT_EQ(ja.Get_LocalizingWord(LOCALIZINGWORD::UI_OK), "了解");
    platform::FixedSystemLanguage french("fr_FR.UTF-8");
    LanguageMGR fr(resources, french);
    fr.SettingValues_LanguageType();
    EXPECT_EQ(fr.Get_LocalizingWord(LOCALIZINGWORD::UI_OK), "OK");
}

TEST(SystemLanguageChoice, EnvironmentOrderAndEmptyVariables) {
    // LC_ALL comes before LC_MESSAGES, and that before LANG; a variable set to nothing is passed
    // over like an unset one.
    const struct {
        std::map<std::string, std::string> env;
        std::string expected;
    } cases[] = {
        {{{"LC_ALL", "ja_JP.UTF-8"}, {"LC_MESSAGES", "ko_KR"}, {"LANG", "en_US"}}, "ja_JP.UTF-8"},
        {{{"LC_MESSAGES", "ko_KR"}, {"LANG", "en_US"}}, "ko_KR"},
        {{{"LANG", "en_US"}}, "en_US"},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "ja_JP"}}, "ja_JP"},
        {{}, ""},
    };
    for (const auto& c : cases) {
        platform::EnvironmentSystemLanguage system([&](const char* name) -> const char* {
            const auto it = c.env.find(name);
            // nullptr stands for an unset variable, as with getenv. The pointer leads into c.env,
            // which outlives system.
            return it == c.env.end() ? nullptr : it->second.c_str();
        });
        EXPECT_EQ(system.LocaleName(), c.expected);
    }
}

TEST(SystemLanguageChoice, LangOptionOverridesTheEnvironment) {
    const char* saved = std::getenv("LC_ALL");
    // Copied before setenv, which may change or invalidate the text that getenv pointed to.
    const std::optional<std::string> savedValue = saved ? std::optional<std::string>(saved) : std::nullopt;
    ::setenv("LC_ALL", "ko_KR.UTF-8", 1);

    EXPECT_EQ(LanguageMGR::SystemLanguageForOption("ja")->LocaleName(), "ja");
    EXPECT_EQ(LanguageMGR::LanguageFromLocaleName(LanguageMGR::SystemLanguageForOption("en")->LocaleName()),
              LANGUAGE::ENGLISH);
    EXPECT_EQ(LanguageMGR::SystemLanguageForOption("")->LocaleName(), "ko_KR.UTF-8");

    // The environment belongs to the whole process, so later tests need it back as it was. The
    // checks above are EXPECTs, so a failed one does not return before this point.
    if (savedValue) {
        ::setenv("LC_ALL", savedValue->c_str(), 1);
    } else {
        ::unsetenv("LC_ALL");
    }
}

}  // namespace
