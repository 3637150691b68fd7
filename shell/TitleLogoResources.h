#pragma once
// The five title logos ("TitleAnim_Kor", "TitleAnim_Eng", "TitleAnim_Jpn", "TitleAnim_Twn",
// "TitleAnim_Tha"): a plate, an underline, the game's name letter by letter (on coloured tiles
// for the syllable and kana scripts), a live badge and a microphone.
#include <string_view>
#include <vector>

namespace platform {
class PrefabRegistry;
}

class TitleLogoResources {
public:
    static void Register(platform::PrefabRegistry& prefabs);
    // The letters each logo shows, in order; an empty entry is a gap between words.
    static std::vector<std::string_view> Letters(std::string_view resourceName);
};
