/*
 * Turns words, amounts and counts into the strings the menus print, and offers the click sound and
 * the short notice they share. Word lookups go through LanguageMGR and give an empty string when
 * it has no instance; the overloads with an argument look the word up first and fill its
 * placeholder afterwards.
 */
#include "progression/MenuText.h"

#include "core/Global.h"
#include "core/SoundEnum.h"
#include "core/TextFormat.h"
#include "shell/LanguageMGR.h"
#include "shell/MessageWindow.h"
#include "shell/SoundManager.h"

namespace menu {

std::string Word(LOCALIZINGWORD word) {
    const LanguageMGR* words = LanguageMGR::Instance();
    return words ? words->Get_LocalizingWord(word) : std::string();
}

std::string Word(std::string_view name) {
    const LanguageMGR* words = LanguageMGR::Instance();
    return words ? words->Get_LocalizingWord(name) : std::string();
}

std::string Word(LOCALIZINGWORD word, std::string_view arg0) {
    return TextFormat::Format(Word(word), {arg0});
}

std::string Word(std::string_view name, std::string_view arg0) {
    return TextFormat::Format(Word(name), {arg0});
}

std::string Money(const Decimal& amount) {
    std::string s = Global::Get_NumberString(amount, false, true);
    // The number texts leave nothing for zero outside Korean; a price or a total says 0.
    return s.empty() ? "0" : s;
}

std::string MoneyWithWon(const Decimal& amount) {
    // The second argument is the only difference from Money; an empty text becomes "0" here as
    // well.
    std::string s = Global::Get_NumberString(amount, true, true);
    return s.empty() ? "0" : s;
}

std::string Number(int64_t value) {
    return FormatN0(value);
}

void Click() {
    // With no sound manager the click is simply silent.
    if (SoundManager* sound = SoundManager::Instance()) sound->AddSound_Effect(SOUNDENUM::EFFECTS::S_UI_EFF_CLICK, false);
}

void Notice(LOCALIZINGWORD word, float seconds) {
    MessageWindow::OpenWindowShortMsg(Word(word), false, seconds, false, false);
}

}  // namespace menu
