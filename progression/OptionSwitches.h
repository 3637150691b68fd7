#pragma once
// The options window's rules: the player's six switches (each saved under its own key the
// moment it flips), the pictures that show them, the frame rate the graphics switch asks for
// and the development controls. The window only draws what this decides.
#include <array>
#include <cstdint>
#include <string>

#include "core/Enums.h"

class UserData;

enum class OptionSwitch : int32_t { SFX, BGM, Push, DragTouch, UIReverse, Graphic };

inline constexpr std::array<OptionSwitch, 6> kOptionSwitches = {OptionSwitch::SFX,       OptionSwitch::BGM,
                                                                OptionSwitch::Push,      OptionSwitch::DragTouch,
                                                                OptionSwitch::UIReverse, OptionSwitch::Graphic};

class OptionSwitches {
public:
    static bool Get(const UserData& user, OptionSwitch s);
    // Flips the switch and saves its key (and flushes the store) at once.
    static void Flip(UserData& user, OptionSwitch s);
    static Datas Key(OptionSwitch s);
    // The switch's picture for its current state.
    static const char* Picture(const UserData& user, OptionSwitch s);
    // 60 frames a second with high graphics, 30 with low.
    static int FrameRate(bool highGraphic) { return highGraphic ? 60 : 30; }
    // The sign-in picture: the language picks the ending (kor, jpn, eng for any other).
    static std::string SignInPicture(bool signedIn, LANGUAGE language);
    // "v 0.1.0".
    static std::string VersionLabel(const std::string& version);

    // The development controls: money x 10, jewels + 1000, career points + 1000, each saved.
    static void TestMoney(UserData& user);
    static void TestJewel(UserData& user);
    static void TestCareer(UserData& user);
};
