/*
 * Ties each option switch to its field in the user data, its save key and its picture. Flip and
 * Get both reach the value through Field, so reading and writing cannot disagree about which field
 * a switch means. Picture builds on Get, and the test controls change the user's balances
 * directly.
 */
#include "progression/OptionSwitches.h"

#include "core/SaturatingAdd.h"
#include "core/TextFormat.h"
#include "core/UserData.h"

namespace {

// Returns a reference so that Flip can write through it. Graphic breaks out to the final return,
// which also serves any value outside the enum; Key and Picture have the same shape, and a new
// switch needs a case in all three.
bool& Field(UserData& user, OptionSwitch s) {
    switch (s) {
        case OptionSwitch::SFX: return user.IsSFX;
        case OptionSwitch::BGM: return user.IsBGM;
        case OptionSwitch::Push: return user.ISPush;
        case OptionSwitch::DragTouch: return user.IsTouchDrag;
        case OptionSwitch::UIReverse: return user.IsBottomUIReverse;
        case OptionSwitch::Graphic: break;
    }
    return user.IsHighGraphic;
}

}  // namespace

// The cast only lets a const user share Field; the value is read and returned as a copy.
bool OptionSwitches::Get(const UserData& user, OptionSwitch s) { return Field(const_cast<UserData&>(user), s); }

void OptionSwitches::Flip(UserData& user, OptionSwitch s) {
    bool& b = Field(user, s);
    b = !b;
    // b refers into user, so the new value is already in place when the key is saved.
    user.SaveData(Key(s));
}

Datas OptionSwitches::Key(OptionSwitch s) {
    switch (s) {
        case OptionSwitch::SFX: return Datas::OPTION_SFX;
        case OptionSwitch::BGM: return Datas::OPTION_BGM;
        case OptionSwitch::Push: return Datas::OPTION_PUSH;
        case OptionSwitch::DragTouch: return Datas::TOUCH_DRAG;
        case OptionSwitch::UIReverse: return Datas::BOTTOM_UI_REVERSE;
        case OptionSwitch::Graphic: break;
    }
    return Datas::GRAPHIC;
}

const char* OptionSwitches::Picture(const UserData& user, OptionSwitch s) {
    const bool on = Get(user, s);
    switch (s) {
        case OptionSwitch::SFX: return on ? "ui_option_sfx_on" : "ui_option_sfx_off";
        case OptionSwitch::BGM: return on ? "ui_option_bgm_on" : "ui_option_bgm_off";
        case OptionSwitch::Push: return on ? "ui_option_push_on" : "ui_option_push_off";
        case OptionSwitch::DragTouch: return on ? "ui_option_drag_on" : "ui_option_drag_off";
        // The mirrored bar's picture names what a press leads to.
        case OptionSwitch::UIReverse: return on ? "ui_option_reverse_ui_off" : "ui_option_reverse_ui_on";
        case OptionSwitch::Graphic: break;
    }
    return on ? "ui_option_high_graphic" : "ui_option_low_graphic";
}

std::string OptionSwitches::SignInPicture(bool signedIn, LANGUAGE language) {
    const char* ending = language == LANGUAGE::KOREAN ? "kor" : language == LANGUAGE::JAPANESE ? "jpn" : "eng";
    return std::string(signedIn ? "ui_option_google_on_" : "ui_option_google_off_") + ending;
}

std::string OptionSwitches::VersionLabel(const std::string& version) { return TextFormat::Format("v {0}", {version}); }

// The overloads share a name: without an argument they read the balance, with one they set it.
void OptionSwitches::TestMoney(UserData& user) { user.Money(user.Money() * Decimal(10)); }

void OptionSwitches::TestJewel(UserData& user) { user.Jewel(SaturatingAdd(user.Jewel(), 1000)); }

void OptionSwitches::TestCareer(UserData& user) { user.CareerPoint(SaturatingAdd(user.CareerPoint(), 1000)); }
