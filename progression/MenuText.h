#pragma once
// Words and numbers as the menu windows show them.
#include <string>
#include <string_view>

#include "core/Decimal.h"
#include "shell/LOCALIZINGWORD.h"

namespace menu {

std::string Word(LOCALIZINGWORD word);
// A word looked up by its name ("MONITOR_3").
std::string Word(std::string_view name);
// A word with its "{0}" (and "{1}") filled.
std::string Word(LOCALIZINGWORD word, std::string_view arg0);
std::string Word(std::string_view name, std::string_view arg0);
// A money amount in the run's language, without the won sign (the row shows a coin).
std::string Money(const Decimal& amount);
// The same with the won sign, for totals that stand alone.
std::string MoneyWithWon(const Decimal& amount);
// A whole number with thousands separators.
std::string Number(int64_t value);
// Plays the click of every button.
void Click();
// The one-line notice (1 s) with a word.
void Notice(LOCALIZINGWORD word, float seconds = 1.0f);

}  // namespace menu
