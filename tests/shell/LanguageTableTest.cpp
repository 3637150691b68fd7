// The shipped word table: every word id has its three texts, every format word carries the
// arguments its caller fills, and every chat list the chat draws from is well stocked.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "core/CSVReader.h"
#include "core/Enums.h"
#include "core/GameManager.h"
#include "platform/FileTextResources.h"
#include "platform/MemoryPreferences.h"
#include "platform/NowSource.h"
#include "platform/SystemLanguage.h"
#include "shell/LanguageMGR.h"

namespace {

// The index into this array is the index used for a word's texts and for a chat line's texts: 0 is
// kor, 1 is eng, 2 is jpn. The names go into failure messages, so a failing row says which column
// to look at.
constexpr const char* kLanguageNames[3] = {"kor", "eng", "jpn"};

// Loads the raw table under the name the manager itself defines, from the source tree's assets
// folder. A file that cannot be loaded becomes an empty string, which a caller has to test for,
// since parsing it would simply give no words to check.
std::string TableText() {
    platform::FileTextResources resources(std::filesystem::path(STREAMER_SOURCE_DIR) / "assets");
    auto text = resources.LoadText(LanguageMGR::kTableName);
    return text ? *text : std::string();
}

// The composite-format placeholders of a text ("{0}", "{1:n0}"), sorted.
std::multiset<std::string> Placeholders(const std::string& text) {
    // The match is digits, then an optional colon and format, so "{0:n0}" is returned whole and
    // counts as different from "{0}". Being static, the expression is compiled once and not again
    // for each of the many texts.
    static const std::regex re(R"(\{\d+(?::[^{}]*)?\})");
    // A multiset keeps repeats: "{0} and {0}" yields two entries and does not equal a single
    // "{0}". Sorting drops the position, so a translation may place its arguments in another
    // order.
    std::multiset<std::string> out;
    for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it) out.insert(it->str());
    return out;
}

// Checks the colour markup: every '[' opens a colour ("[RRGGBB]" or "[RRGGBBAA]") or closes
// one ("[-]"), no close comes before its open, and every colour is closed. Returns the tags
// in order, or nothing when the markup is broken.
std::optional<std::vector<std::string>> MarkupTags(const std::string& text) {
    std::vector<std::string> tags;
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // A ']' that belongs to a tag is stepped over together with its tag, so one met here has
        // no '[' before it.
        if (text[i] == ']') return std::nullopt;
        if (text[i] != '[') continue;
        const size_t close = text.find(']', i);
        if (close == std::string::npos) return std::nullopt;
        const std::string inner = text.substr(i + 1, close - i - 1);
        if (inner == "-") {
            // Depth counts the colours open at this point, and colours may nest. "[FF0000]Hi[-]"
            // goes 1, then 0, and returns the tags "FF0000" and "-"; "Hi[-]" would go to -1 and is
            // refused.
            if (--depth < 0) return std::nullopt;
        } else if ((inner.size() == 6 || inner.size() == 8) &&
                   std::all_of(inner.begin(), inner.end(), [](unsigned char c) { return std::isxdigit(c); })) {
            ++depth;
        } else {
            return std::nullopt;
        }
        // The tag is stored as written, so "ff0000" and "FF0000" are different tags to a caller
        // that compares two lists.
        tags.push_back(inner);
        // Continue at the closing bracket; the loop's own increment then moves past it. Without
        // this jump the ']' of a good tag would be taken for a stray one.
        i = close;
    }
    if (depth != 0) return std::nullopt;
    return tags;
}

// The match is on "CHAT_" anywhere in the key. "CHATTING_TIP" does not contain it, because a T
// follows "CHAT", so that name is not treated as a chat key.
bool IsChatKey(const std::string& key) { return key.find("CHAT_") != std::string::npos; }

// Word ids whose texts are formats, with the placeholders their callers fill. Every other
// word is shown as it stands and must carry none.
std::map<std::string, std::multiset<std::string>> FormatWords() {
    // The map is keyed by the word's name. A name left out of it is expected to have no
    // placeholder at all, so a word that gains an argument must be entered here as well as in the
    // table.
    std::map<std::string, std::multiset<std::string>> words;
    const std::multiset<std::string> one{"{0}"};
    for (int m = 1; m <= 18; ++m) {
        if (m != 12) words["MISSION_" + std::to_string(m)] = one;  // the viewer-gauge mission has no target
    }
    for (const char* w :
         {"MENT_GET_GOLD", "MENT_GET_JEWEL", "MENT_GET_LUCKYBOX", "MENT_GET_DRINK", "MENT_GET_KIMBAB",
          "MENT_GET_ENERGYDRINK", "MENT_GET_HOBBY", "MENT_GET_COSTUME", "MENT_GET_CAREER", "UI_SECOND_TOUCH_PLUS",
          "MENT_DAILY_PACKAGE_JEWEL", "MENT_FEVER_EFFECT", "MENT_GET_LUCKYBOX_THROUGH_AD", "UI_PEOPLE",
          "UI_PEOPLE_PLUS", "UI_COUNT", "UI_TIMES", "UI_SECOND_REMAINING", "UI_CURRENT_STOCK", "UI_MULTIPLE",
          "UI_MULTIPLE_PLUS", "UI_MULTIPLE_MULTI", "UI_HOUR_AGO", "UI_MIN_AGO", "UI_DAY_AGO", "UI_MONTH_AGO",
          "UI_YEAR_AGO", "UI_SUBSCRIBER_COUNT", "UI_SUBSCRIBING_COUNT", "ABILITY_NEW_BROADCAST_LIMIT",
          "UI_COMEBACK_REWARD_MENT", "TUTORIAL_MENT_32", "ABILITY_NEW_BROADCAST_CONFIRM", "UPLOAD_POLLUTION",
          "UPLOAD_DEFAULT_TITLE", "UPLOAD_FOLLOWERS", "UPLOAD_PLAY_TIME", "SHOP_IN_STOCK"}) {
        words[w] = one;
    }
    // The whole placeholder is compared, so a plain "{0}" in one of these four texts fails: the
    // price would lose its digit grouping.
    for (int n = 1; n <= 4; ++n) words["SHOP_GOLD_DETAIL_" + std::to_string(n)] = {"{0:n0}"};
    // Staff titles take the level and abilities the value, both as "{0:D}".
    for (int id = static_cast<int>(LOCALIZINGWORD::MANAGER_LEVEL);
         id <= static_cast<int>(LOCALIZINGWORD::MANAGER_TOUCH_CRITICAL); ++id) {
        words[LocalizingWordName(static_cast<LOCALIZINGWORD>(id))] = {"{0:D}"};
    }
    // Eight costumes with three lines each give 24 words, from COSTUME_0_DONATION_MENT_1 to
    // COSTUME_7_DONATION_MENT_3.
    for (int c = 0; c <= 7; ++c) {
        for (int m = 1; m <= 3; ++m) {
            words["COSTUME_" + std::to_string(c) + "_DONATION_MENT_" + std::to_string(m)] = one;  // the donor
        }
    }
    // Each of the three arguments must appear exactly once, in whatever order the language needs.
    words["DONATION_MENT"] = {"{0}", "{1}", "{2}"};
    words["UI_HOUR_MIN_SEC"] = {"{0}", "{1}", "{2}"};
    words["UPLOAD_HITS"] = {"{0}", "{1}"};
    words["UPLOAD_CLIP_STATS"] = {"{0}", "{1}"};
    // The achievements' goals take their threshold, the progress line the unlocked count.
    for (const char* w : {"ACHIEVEMENT_DONATION", "ACHIEVEMENT_HOBBY", "ACHIEVEMENT_USE_ITEM", "ACHIEVEMENT_COSTUME",
                          "ACHIEVEMENT_RENEWAL", "ACHIEVEMENT_PROGRESS"}) {
        words[w] = one;
    }
    return words;
}

// Builds a fresh manager on the shipped assets for each test. Declaration order matters: the
// stores come before the GameManager that takes them, and the resources and system language before
// the LanguageMGR. The tests call no load step, so constructing the manager has to fill the
// dictionary and the chat lists.
class LanguageTableTest : public ::testing::Test {
protected:
    platform::MemoryPreferences store;
    platform::ManualNowSource now{DateTime()};
    GameManager root{store, now};
    platform::FileTextResources resources{std::filesystem::path(STREAMER_SOURCE_DIR) / "assets"};
    platform::FixedSystemLanguage korean{"ko_KR"};
    LanguageMGR mgr{resources, korean};
};

TEST(LanguageTableFile, EveryLineHasTheFourColumnsAndOnlyTextCells) {
    const std::string text = TableText();
    ASSERT_FALSE(text.empty()) << "assets/Language_translation.csv is missing";
    const auto lines = CSVReader::SplitLines(text);
    ASSERT_GT(lines.size(), 1u);
    const auto header = CSVReader::SplitFields(lines[0]);
    // The order of the columns is checked as well as their names. The split fields are copied into
    // strings so that they can be compared with literals.
    EXPECT_EQ(std::vector<std::string>(header.begin(), header.end()),
              (std::vector<std::string>{"key", "kor", "eng", "jpn"}));
    size_t dataLines = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        // A file that ends in a line break leaves one empty piece after the split. It is accepted
        // as the last line; a blank line further up is reported.
        if (lines[i].empty()) {
            EXPECT_EQ(i, lines.size() - 1) << "blank line " << i + 1;
            continue;
        }
        // Counted here so that the number of rows the parser returns can be compared with it
        // below; a row the parser dropped or joined to another would show as a difference.
        ++dataLines;
        const auto fields = CSVReader::SplitFields(lines[i]);
        ASSERT_EQ(fields.size(), 4u) << "line " << i + 1 << ": " << lines[i];
        for (const auto field : fields) {
            // Each cell is one quoted text: no quote of its own, so the splitter and the
            // quote stripping cannot cut or shorten it.
            ASSERT_GE(field.size(), 2u) << "line " << i + 1;
            EXPECT_EQ(field.front(), '"') << "line " << i + 1;
            EXPECT_EQ(field.back(), '"') << "line " << i + 1;
            // Looks at the text between the outer quotes: a four-character cell "Hi" with its
            // quotes gives the two characters from position 1. The length check above has to come
            // first, as size() - 2 on a shorter cell would wrap around to a huge number.
            EXPECT_EQ(field.substr(1, field.size() - 2).find('"'), std::string_view::npos) << "line " << i + 1;
        }
    }
    const auto rows = CSVReader::Parse(text);
    EXPECT_EQ(rows.size(), dataLines);
    for (size_t r = 0; r < rows.size(); ++r) {
        ASSERT_EQ(rows[r].size(), 4u) << "row " << r;
        for (const auto& [column, value] : rows[r]) {
            // A cell read as a number would lose its written form ("1.50" becomes 1.5).
            ASSERT_TRUE(std::holds_alternative<std::string>(value)) << "row " << r << " column " << column;
            // std::get throws when the cell holds another type, so the assertion before it must
            // stop the test first.
            EXPECT_FALSE(std::get<std::string>(value).empty()) << "row " << r << " column " << column;
        }
    }
}

TEST(LanguageTableFile, NoWordKeyTwiceAndEveryKeyIsKnown) {
    std::map<std::string, int> seen;
    for (const CSVRow& row : CSVReader::Parse(TableText())) {
        const std::string key = std::get<std::string>(row.at("key"));
        if (IsChatKey(key)) {
            // An empty ChatLines is enough, because what matters is whether the key leads to a
            // list. Chat keys are not counted as duplicates: many rows share one key, and each
            // supplies another line.
            ChatLines lists;
            EXPECT_NE(lists.ListForKey(key), nullptr) << key << " is no chat key";
            continue;
        }
        EXPECT_TRUE(LocalizingWordFromName(key).has_value()) << key << " is no word id";
        // The counter is raised before the comparison, so the first row of a key sees 1 and a
        // second row sees 2 and fails at that row.
        EXPECT_EQ(++seen[key], 1) << key << " appears more than once";
    }
}

TEST_F(LanguageTableTest, EveryWordIdHasAllThreeTexts) {
    int words = 0;
    for (int32_t id = kLocalizingWordFirst; id <= kLocalizingWordLast; ++id) {
        const auto word = static_cast<LOCALIZINGWORD>(id);
        const std::string name = LocalizingWordName(word);
        // The numeric range may contain numbers that have no name. Those, and NONE, need no row.
        if (name.empty() || word == LOCALIZINGWORD::NONE) continue;
        if (id >= static_cast<int32_t>(LOCALIZINGWORD::CHAT_NORMAL) &&
            id <= static_cast<int32_t>(LOCALIZINGWORD::CHATTING_TIP)) {
            // The chat ids are keys of chat rows (or, for CHATTING_TIP, stand for the tips
            // list), never words.
            EXPECT_EQ(mgr.dicLocalization.count(word), 0u) << name;
            continue;
        }
        ++words;
        const auto it = mgr.dicLocalization.find(word);
        // This must be an assertion that stops the test, since the iterator is dereferenced right
        // after it.
        ASSERT_NE(it, mgr.dicLocalization.end()) << name << " has no row";
        for (int language = 0; language < 3; ++language) {
            EXPECT_FALSE(it->second[language].empty()) << name << " " << kLanguageNames[language];
        }
    }
    // The total is exact, so adding or removing a word id means changing it here and on the next
    // line.
    EXPECT_EQ(words, 550);
    // The loop has shown that the counted ids are in the dictionary. With the same size on both
    // sides, nothing else can be in it.
    EXPECT_EQ(mgr.dicLocalization.size(), 550u);
}

TEST_F(LanguageTableTest, FormatWordsCarryExactlyTheCallersArguments) {
    const auto formats = FormatWords();
    for (const auto& [word, texts] : mgr.dicLocalization) {
        const std::string name = LocalizingWordName(word);
        // A word without an entry gets the empty set, which makes a stray "{0}" in an ordinary
        // text fail the comparison below.
        const auto expected = formats.count(name) ? formats.at(name) : std::multiset<std::string>{};
        for (int language = 0; language < 3; ++language) {
            EXPECT_EQ(Placeholders(texts[language]), expected) << name << " " << kLanguageNames[language] << ": "
                                                               << texts[language];
            const std::string& text = texts[language];
            // Finds a brace the placeholder pattern passes over: "{0} {1" yields just "{0}" there,
            // but has two opening braces against one closing.
            EXPECT_EQ(std::count(text.begin(), text.end(), '{'), std::count(text.begin(), text.end(), '}'))
                << name << " " << kLanguageNames[language];
        }
    }
    for (const auto& [name, expected] : formats) {
        // The loop above starts from the words in the table, so a misspelled name in the expected
        // list would not be looked up there. This pass starts from the list instead.
        EXPECT_TRUE(LocalizingWordFromName(name).has_value()) << name;
    }
}

TEST_F(LanguageTableTest, MarkupIsBalancedAndTheSameInEveryLanguage) {
    auto check = [](const std::string& what, const std::array<std::string, 3>& texts) {
        // Column 0 sets the pattern. It may be broken itself, but the loop checks index 0 first
        // and leaves before the pattern is dereferenced.
        const auto first = MarkupTags(texts[0]);
        for (int language = 0; language < 3; ++language) {
            const auto tags = MarkupTags(texts[language]);
            // A failed assertion inside the lambda returns from the lambda alone, so the remaining
            // words are still checked.
            ASSERT_TRUE(tags.has_value()) << what << " " << kLanguageNames[language] << ": " << texts[language];
            EXPECT_EQ(*tags, *first) << what << " " << kLanguageNames[language];
        }
    };
    for (const auto& [word, texts] : mgr.dicLocalization) check(LocalizingWordName(word), texts);
}

TEST_F(LanguageTableTest, ChatListsAreWellStocked) {
    const ChatLines& chat = mgr.chatLines;
    // The entries refer to the manager's lists without copying them. The third value is a minimum,
    // so adding lines to the table needs no change here.
    const struct {
        const char* key;
        const std::vector<ChatLine>& list;
        size_t atLeast;
    } lists[] = {
        {"CHAT_NICKNAME", chat.viewerNick, 40},    {"CHAT_NORMAL", chat.ViewerMsg, 80},
        {"CHAT_FEVER", chat.FeverMsg, 25},         {"CHAT_EQUIPMENT", chat.EquipmentMsg, 10},
        {"CHAT_PET", chat.PetMsg, 10},             {"CHAT_INTERIOR", chat.InteriorMsg, 10},
        {"CHAT_COSTUME", chat.CostumeMsg, 10},     {"CHAT_USE_ITEM", chat.UseItemMsg, 10},
        {"CHAT_TIP", chat.CreatorMsg, 15},         {"CHAT_MISSION", chat.MissionMsg, 18},
        {"CHAT_MISSION_MENT", chat.MissionMentMsg, 2}, {"CHAT_COMMUNITY", chat.CommunicationMsg, 6},
        {"CHAT_COMMUNITY_MENT", chat.CommunicationMentMsg, 6},
    };
    for (const auto& l : lists) {
        EXPECT_GE(l.list.size(), l.atLeast) << l.key;
        // One set per language, renewed for each list: a text may occur in two different lists,
        // but not twice in the same list and language.
        std::set<std::string> distinct[3];
        for (const ChatLine& line : l.list) {
            for (int language = 0; language < 3; ++language) {
                EXPECT_FALSE(line[language].empty()) << l.key << " " << kLanguageNames[language];
                // Chat lines are shown as they stand: a placeholder or a colour would show raw.
                EXPECT_TRUE(Placeholders(line[language]).empty()) << l.key << ": " << line[language];
                EXPECT_EQ(line[language].find('['), std::string::npos) << l.key << ": " << line[language];
                EXPECT_TRUE(distinct[language].insert(line[language]).second)
                    << l.key << " repeats " << line[language];
            }
        }
    }
    // One mission line per mission kind, row i for kind i; one answer per question.
    EXPECT_EQ(chat.MissionMsg.size(), static_cast<size_t>(ToInt(MISSION::END)));
    EXPECT_EQ(chat.MissionMentMsg.size(), 2u);
    EXPECT_EQ(chat.CommunicationMentMsg.size(), chat.CommunicationMsg.size());
}

TEST_F(LanguageTableTest, LookupFollowsTheLanguageOnTheShippedTable) {
    std::set<std::string> titles;
    for (LANGUAGE language : {LANGUAGE::KOREAN, LANGUAGE::ENGLISH, LANGUAGE::JAPANESE}) {
        // The manager was not given this object, yet its next lookup must follow the new value, so
        // the language has to be read at the time of the call and not stored at construction.
        root.gameData.nLanguage = language;
        const std::string title = mgr.Get_LocalizingWord(LOCALIZINGWORD::TITLE);
        EXPECT_EQ(title, mgr.dicLocalization.at(LOCALIZINGWORD::TITLE)[static_cast<size_t>(ToInt(language))]);
        titles.insert(title);
        // Lookup by name must agree with lookup by id, whichever language is set.
        EXPECT_EQ(mgr.Get_LocalizingWord("PET_3"), mgr.Get_LocalizingWord(LOCALIZINGWORD::PET_3));
        EXPECT_EQ(mgr.Get_LocalizingWord("COSTUME_2_HEAD_MENT_3"),
                  mgr.Get_LocalizingWord(LOCALIZINGWORD::COSTUME_2_HEAD_MENT_3));
        EXPECT_EQ(mgr.Get_LocalizingWord(LOCALIZINGWORD::CHAT_NORMAL), "");
        EXPECT_EQ(mgr.Get_LocalizingWord(LOCALIZINGWORD::CHATTING_TIP), "");
        // A number outside the words that have texts gives an empty string, as the chat ids do,
        // and not an error.
        EXPECT_EQ(mgr.Get_LocalizingWord(static_cast<LOCALIZINGWORD>(265)), "");
    }
    // Three distinct titles show that the languages can be told apart; equal titles would hide a
    // lookup stuck on one column.
    EXPECT_EQ(titles.size(), 3u);
}

}  // namespace
