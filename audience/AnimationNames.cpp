/*
 * Turns gesture, expression and pet values into the text the state machines know them by. Gestures
 * are looked up in one table, which callers can also walk in full through AllAnimations, while
 * expressions and pet moves go through a switch. The views returned point at string literals, so
 * they stay valid for the whole run and nobody has to free or copy them. A value without an entry
 * gives an empty view, which callers can test with empty().
 */
#include "audience/AnimationNames.h"

const std::vector<AnimationName>& AllAnimations() {
    // Built on the first call and shared afterwards, so callers may keep the reference. Value and
    // text sit side by side in a row; a new gesture needs its own row here, or NameOf finds
    // nothing for it.
    static const std::vector<AnimationName> kAll = {
        {Animations::Idle, "Idle"},
        {Animations::Angry, "Angry"},
        {Animations::Cry, "Cry"},
        {Animations::Cuty, "Cuty"},
        {Animations::Bye, "Bye"},
        {Animations::Jump, "Jump"},
        {Animations::Thinking, "Thinking"},
        {Animations::Clapping, "Clapping"},
        {Animations::Disappointed, "Disappointed"},
        {Animations::Look_Away_Gesture, "Look_Away_Gesture"},
        {Animations::Looking, "Looking"},
        {Animations::Neck_Stretching, "Neck_Stretching"},
        {Animations::Talking_1, "Talking_1"},
        {Animations::Talking_2, "Talking_2"},
        {Animations::Talking_3, "Talking_3"},
        {Animations::Talking_4, "Talking_4"},
        {Animations::Waving_Gesture, "Waving_Gesture"},
        {Animations::Whatever_Gesture, "Whatever_Gesture"},
        {Animations::Yawn, "Yawn"},
        {Animations::Fist_Pump, "Fist_Pump"},
        {Animations::Dismissing, "Dismissing"},
        {Animations::Failed, "Failed"},
        {Animations::Greetings, "Greetings"},
        {Animations::Button_Pushing, "Button_Pushing"},
        {Animations::Walk, "Walk"},
        {Animations::Run, "Run"},
        {Animations::Atk1, "Atk1"},
        {Animations::Atk2, "Atk2"},
        {Animations::Atk3, "Atk3"},
        {Animations::Atk4, "Atk4"},
        {Animations::Spell1, "Spell1"},
        {Animations::Spell2, "Spell2"},
        {Animations::Spell3, "Spell3"},
        {Animations::Dance_Costume_1, "Dance_Costume_1"},
        {Animations::Dance_Costume_2, "Dance_Costume_2"},
        {Animations::Dance_Costume_3, "Dance_Costume_3"},
        {Animations::Dance_Costume_4, "Dance_Costume_4"},
        {Animations::Dance_Costume_5, "Dance_Costume_5"},
        {Animations::Dance_Costume_6, "Dance_Costume_6"},
        {Animations::Dance_Costume_7, "Dance_Costume_7"},
        {Animations::Dance_Costume_8, "Dance_Costume_8"},
        {Animations::Fever_1, "Fever_1"},
        {Animations::Fever_3, "Fever_3"},
        {Animations::Fever_4, "Fever_4"},
        {Animations::Fever_5, "Fever_5"},
        {Animations::Fever_6, "Fever_6"},
        {Animations::Fever_7, "Fever_7"},
        {Animations::Fever_8, "Fever_8"},
        {Animations::Fever_9, "Fever_9"},
        {Animations::Fever_10, "Fever_10"},
        {Animations::Fever_11, "Fever_11"},
        {Animations::Fever_12, "Fever_12"},
        {Animations::Fever_13, "Fever_13"},
        {Animations::Donation_Costume_1, "Donation_Costume_1"},
        {Animations::Donation_Costume_2, "Donation_Costume_2"},
        {Animations::Donation_Costume_3, "Donation_Costume_3"},
        {Animations::Donation_Costume_4, "Donation_Costume_4"},
        {Animations::Donation_Costume_5, "Donation_Costume_5"},
        {Animations::Donation_Costume_6, "Donation_Costume_6"},
        {Animations::Donation_Costume_7, "Donation_Costume_7"},
        {Animations::Donation_Costume_8, "Donation_Costume_8"},
        {Animations::Donation_1, "Donation_1"},
    };
    return kAll;
}

std::string_view NameOf(Animations a) {
    // A linear scan that stops at the first match: Clapping is found at the eighth row.
    // Animations::NONE has no row and so comes back empty, unlike the NONE of the two overloads
    // below, which has a text.
    for (const AnimationName& n : AllAnimations())
        if (n.value == a) return n.name;
    return {};
}

std::string_view NameOf(Emotions e) {
    // There is no default label, so a compiler that checks switches over enumerations can point
    // out a new value that has no case.
    switch (e) {
        // This text is not a parameter of the models; AnimatorController::OnOffEmotion filters
        // NONE out before it asks for a name.
        case Emotions::NONE: return "NONE";
        case Emotions::Smile1: return "Smile1";
        case Emotions::Smile2: return "Smile2";
        case Emotions::Angry1: return "Angry1";
        case Emotions::Angry2: return "Angry2";
        case Emotions::Angry3: return "Angry3";
        case Emotions::Sad1: return "Sad1";
        case Emotions::Sad2: return "Sad2";
        case Emotions::Surprise1: return "Surprise1";
        case Emotions::Eyeclose: return "Eyeclose";
    }
    return {};
}

std::string_view NameOf(PetAnimations p) {
    switch (p) {
        case PetAnimations::NONE: return "NONE";
        case PetAnimations::Idle: return "Idle";
        case PetAnimations::Walk: return "Walk";
        case PetAnimations::Run: return "Run";
        case PetAnimations::Jump: return "Jump";
        case PetAnimations::Eat: return "Eat";
        case PetAnimations::Rest: return "Rest";
    }
    // Reached when an integer cast to PetAnimations matches none of the cases.
    return {};
}
