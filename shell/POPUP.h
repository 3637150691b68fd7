#pragma once
// The menu popups of the broadcast screen; each kind's window resource is named exactly like
// the value.
#include <cstdint>
#include <string_view>

enum class POPUP : int32_t {
    NONE = -1,
    Package = 0,
    Shop = 1,
    Hobby = 2,
    Mission = 3,
    Manager = 4,
    Upload = 5,
    Ability = 6,
    Equipment = 7,
    Promotion = 8,
    Pet = 9,
    Interior = 10,
    Donation = 11,
    Option = 12,
    Exit = 13,
};

// The value's name ("Shop" for POPUP::Shop); "NONE" for NONE and for values that are no kind.
constexpr std::string_view PopupName(POPUP p) {
    switch (p) {
        case POPUP::Package: return "Package";
        case POPUP::Shop: return "Shop";
        case POPUP::Hobby: return "Hobby";
        case POPUP::Mission: return "Mission";
        case POPUP::Manager: return "Manager";
        case POPUP::Upload: return "Upload";
        case POPUP::Ability: return "Ability";
        case POPUP::Equipment: return "Equipment";
        case POPUP::Promotion: return "Promotion";
        case POPUP::Pet: return "Pet";
        case POPUP::Interior: return "Interior";
        case POPUP::Donation: return "Donation";
        case POPUP::Option: return "Option";
        case POPUP::Exit: return "Exit";
        case POPUP::NONE: break;
    }
    return "NONE";
}
