/*
 * Reads the word table into a dictionary of words and the chat's line lists, and looks words up in
 * the player's language. The constructor publishes the first object as the instance, hooks it into
 * Utils and loads the table through SettingWords. Every text is stored in all three languages, and
 * the language number is read at each lookup, so a language change needs no new read. Lookups that
 * find nothing give an empty string.
 */
#include "shell/LanguageMGR.h"

#include <cctype>
#include <charconv>
#include <string>
#include <type_traits>
#include <variant>

#include "core/CSVReader.h"
#include "core/GameManager.h"
#include "core/Utils.h"
#include "platform/SystemLanguage.h"
#include "platform/TextResources.h"

namespace {

LanguageMGR* g_instance = nullptr;

// A cell as text. The reader turns cells that look like numbers into numbers; a word such as
// "100" is wanted as text, so numbers are written back in their plain form ("007" reads as 7
// and comes back as "7").
std::string CellText(const std::optional<CSVValue>& cell) {
    if (!cell) return {};
    return std::visit(
        [](const auto& value) -> std::string {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return value;
            } else if constexpr (std::is_integral_v<T>) {
                return std::to_string(value);
            } else {
                char buffer[64];
                // Writes the shortest text that reads back as the same value, so 1.5 gives "1.5"
                // where std::to_string would give "1.500000". No terminator is written, hence the
                // end pointer.
                const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
                return std::string(buffer, result.ptr);
            }
        },
        *cell);
}

// The table is read for these columns only.
enum Column : size_t { kKey, kKor, kEng, kJpn };
// Must keep the order of Column, whose values index the cells of each row.
const std::vector<std::string_view> kColumns{"key", "kor", "eng", "jpn"};

// The order must match the language numbers, because Get_LocalizingWord uses the number as the
// index.
std::array<std::string, 3> RowTexts(const CSVCells& row) {
    return {LanguageMGR::UnescapeLineBreaks(CellText(row[kKor])),
            LanguageMGR::UnescapeLineBreaks(CellText(row[kEng])),
            LanguageMGR::UnescapeLineBreaks(CellText(row[kJpn]))};
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts matter: std::tolower is undefined for negative values, which bytes outside
        // ASCII can have in a plain char.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

int CurrentLanguageIndex() {
    const GameManager* root = GameManager::Instance();
    // Without a root object the language is the per-run default.
    return ToInt(root != nullptr ? root->gameData.nLanguage : GameData{}.nLanguage);
}

}  // namespace

// Both arguments are kept as pointers for later calls, so they must outlive this object.
LanguageMGR::LanguageMGR(const platform::TextResources& resources, const platform::SystemLanguage& systemLanguage)
    : resources_(&resources), systemLanguage_(&systemLanguage) {
    if (g_instance == nullptr) {
        g_instance = this;
        // The core's word texts (the "... ago" of the upload lists) read this table.
        Utils::SetWordLookup([](int32_t id) {
            const LanguageMGR* words = LanguageMGR::Instance();
            return words ? words->Get_LocalizingWord(static_cast<LOCALIZINGWORD>(id)) : std::string();
        });
    }
    SettingWords();
}

LanguageMGR::~LanguageMGR() {
    // A later object that never became the instance must not take the first one's lookup away.
    if (g_instance == this) {
        g_instance = nullptr;
        Utils::SetWordLookup({});
    }
}

LanguageMGR* LanguageMGR::Instance() { return g_instance; }

void LanguageMGR::SettingWords() {
    // Both stores are emptied first: on a second read the dictionary would keep its old texts and
    // the chat lists would grow by duplicates.
    dicLocalization.clear();
    chatLines.Clear();
    for (const CSVCells& row : CSVReader::ReadColumns(kTableName, kColumns, *resources_)) {
        const std::string key = CellText(row[kKey]);
        if (key.empty()) continue;
        // The test finds "CHAT_" anywhere in the key. A row on this side whose key ListForKey does
        // not know is dropped, as is an unknown word name on the other.
        if (key.find("CHAT_") == std::string::npos) {
            const auto word = LocalizingWordFromName(key);
            if (!word) continue;
            // The first row of a word stays in force.
            dicLocalization.try_emplace(*word, RowTexts(row));
        } else if (auto* list = chatLines.ListForKey(key)) {
            list->push_back(RowTexts(row));
        }
    }
}

// Overwrites the game's language with the system's; does nothing without a GameManager.
void LanguageMGR::SettingValues_LanguageType() const {
    GameManager* root = GameManager::Instance();
    if (root == nullptr) return;
    root->gameData.nLanguage = LanguageFromLocaleName(systemLanguage_->LocaleName());
}

std::string LanguageMGR::Get_LocalizingWord(LOCALIZINGWORD _word) const {
    if (_word == LOCALIZINGWORD::NONE) return {};
    const auto it = dicLocalization.find(_word);
    if (it == dicLocalization.end()) return {};
    const int language = CurrentLanguageIndex();
    // The negative check has to come before the cast to size_t, which would turn -1 into a huge
    // index.
    if (language < 0 || language >= static_cast<int>(it->second.size())) return {};
    return it->second[static_cast<size_t>(language)];
}

std::string LanguageMGR::Get_LocalizingWord(std::string_view _word) const {
    const auto word = LocalizingWordFromName(_word);
    return word ? Get_LocalizingWord(*word) : std::string();
}

LANGUAGE LanguageMGR::LanguageFromLocaleName(std::string_view localeName) {
    // Keeps the part before the first separator: "ko_KR.UTF-8" gives "ko" and "ja-JP" gives "ja".
    // Without a separator the whole name is compared. All other codes, and an empty name, end as
    // English.
    const size_t end = localeName.find_first_of("_.@-");
    const std::string_view code = localeName.substr(0, end);
    for (std::string_view korean : {"ko", "kor", "korean"}) {
        if (EqualsNoCase(code, korean)) return LANGUAGE::KOREAN;
    }
    for (std::string_view japanese : {"ja", "jpn", "japanese"}) {
        if (EqualsNoCase(code, japanese)) return LANGUAGE::JAPANESE;
    }
    return LANGUAGE::ENGLISH;
}

std::unique_ptr<platform::SystemLanguage> LanguageMGR::SystemLanguageForOption(std::string_view langOption) {
    if (!langOption.empty()) return std::make_unique<platform::FixedSystemLanguage>(std::string(langOption));
    return std::make_unique<platform::EnvironmentSystemLanguage>();
}

std::string LanguageMGR::UnescapeLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Turns a backslash followed by n into one line break and skips both characters. A
        // backslash at the very end is kept as it is, and the length check stops the look-ahead
        // from reading past the text.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}
