#pragma once
// The game's words in Korean, English and Japanese, loaded once from the word table
// "Language_translation" (columns "key", "kor", "eng", "jpn"), and the display language.
//
// Table texts may contain the two characters \n (backslash, n): a cell cannot hold a real line
// break, so the loader turns each of them into a line break.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/Enums.h"
#include "shell/ChatLines.h"
#include "shell/LOCALIZINGWORD.h"

namespace platform {
class TextResources;
class SystemLanguage;
}  // namespace platform

class LanguageMGR {
public:
    static constexpr std::string_view kTableName = "Language_translation";

    // Loads the table at once (SettingWords). The first manager alive is the Instance. Both
    // sources must outlive the manager.
    LanguageMGR(const platform::TextResources& resources, const platform::SystemLanguage& systemLanguage);
    ~LanguageMGR();
    LanguageMGR(const LanguageMGR&) = delete;
    LanguageMGR& operator=(const LanguageMGR&) = delete;

    static LanguageMGR* Instance();

    // Word id -> (Korean, English, Japanese).
    std::unordered_map<LOCALIZINGWORD, std::array<std::string, 3>> dicLocalization;
    // The chat rows of the table, for the chat to take.
    ChatLines chatLines;

    // Reads the table again from the start. A missing table leaves no words and no chat lines.
    void SettingWords();

    // Sets GameData.nLanguage of the root object from the system language.
    void SettingValues_LanguageType() const;

    // The word in the run's language (GameData.nLanguage); the empty text for NONE, for ids
    // without a row and for names that are no id.
    std::string Get_LocalizingWord(LOCALIZINGWORD _word) const;
    std::string Get_LocalizingWord(std::string_view _word) const;

    // Korean for "ko..." locales, Japanese for "ja...", English for every other one (and for none).
    // The language part is what comes before '_', '.', '@' or '-', compared without case; the
    // three-letter codes and the English names of the two languages are understood too, so that
    // "--lang kor" or "--lang japanese" work.
    static LANGUAGE LanguageFromLocaleName(std::string_view localeName);

    // Where the language comes from: the --lang value when one was given (not empty), else the
    // locale environment (LC_ALL, LC_MESSAGES, LANG).
    static std::unique_ptr<platform::SystemLanguage> SystemLanguageForOption(std::string_view langOption);

    // Replaces every backslash-n pair by a line break.
    static std::string UnescapeLineBreaks(std::string_view text);

private:
    const platform::TextResources* resources_;
    const platform::SystemLanguage* systemLanguage_;
};
