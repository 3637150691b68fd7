/*
 * Turns a hobby's saved grade and progress into plain display values, without touching any widget.
 * The overload taking a UserData looks the two numbers up and hands them to the other Row, which
 * does all the work; the word and picture helpers build keys from the hobby index.
 */
#include "progression/HobbyBoard.h"

#include <algorithm>
#include <array>

#include "core/Constants.h"
#include "core/UserData.h"
#include "progression/GrantHobbyPiece.h"

namespace {

using platform::Color;

// By grade NONE .. PLATINUM.
constexpr std::array<Color, 5> kGradeBG{{
    {80, 80, 80, 255}, {125, 64, 27, 255}, {130, 130, 130, 255}, {210, 138, 12, 255}, {45, 130, 120, 255}}};
constexpr std::array<Color, 5> kGradeOutline{{
    {80, 80, 80, 255}, {205, 147, 113, 255}, {200, 200, 200, 255}, {252, 205, 42, 255}, {255, 255, 255, 255}}};
constexpr Color kGageFill{255, 187, 41, 255};
constexpr Color kGageBack{241, 56, 90, 255};
constexpr Color kGageDone{45, 130, 120, 255};

std::string TwoDigits(int32_t n) {
    // Appending (not "literal" + string) keeps GCC 12's -Wrestrict false positive at -O3 away.
    std::string out = n < 10 ? "0" : "";
    out += std::to_string(n);
    return out;
}

}  // namespace

HobbyRowView HobbyBoard::Row(int32_t grade, int32_t progress) {
    HobbyRowView v;
    const int32_t top = ToInt(HOBBY_GRADE::PLATINUM);
    // Clamping first makes a damaged grade usable as an index into both colour tables.
    v.grade = std::clamp(grade, 0, top);
    v.maxed = v.grade == top;
    v.locked = v.grade == ToInt(HOBBY_GRADE::NONE);
    const auto g = static_cast<size_t>(v.grade);
    v.tile = kGradeBG[g];
    v.tileOutline = kGradeOutline[g];
    v.outline = v.maxed ? "ui_hobby_bg_line_platinum" : "ui_hobby_bg_line";
    // HobbyGold starts at the first real grade, so its index is one behind: grade 1 reads entry 0,
    // and NONE has no entry and adds 0.
    v.touchGold = v.grade > 0 ? CInt_Array::HobbyGold[g - 1] : 0;
    if (v.maxed) {
        v.barFill = v.barBack = kGageDone;
        v.fill = 1;
        v.barText = "MAX";
    } else {
        v.barFill = kGageFill;
        v.barBack = kGageBack;
        // Read in this branch only, because kHobbyMaxProgress has no entry for PLATINUM.
        const int32_t max = kHobbyMaxProgress[g];
        // At SILVER, 3 pieces of 9 fill a third. The bar is clamped, but the text below shows
        // progress as saved.
        v.fill = std::clamp(static_cast<float>(progress) / static_cast<float>(max), 0.0f, 1.0f);
        v.barText = std::to_string(progress) + " / " + std::to_string(max);
    }
    if (v.locked) {
        // The bar keeps its colours but is not drawn.
        v.barFill.a = v.barBack.a = 0;
        v.name = {150, 150, 150, 255};
    } else {
        v.name = {58, 38, 110, 255};  // dark ink: the rows are light
    }
    return v;
}

HobbyRowView HobbyBoard::Row(const UserData& user, int32_t hobby) {
    // An unknown hobby reads as a locked row instead of indexing past the saved arrays.
    if (hobby < 0 || hobby >= kCount) return Row(0, 0);
    const auto k = static_cast<size_t>(hobby);
    return Row(user.HobbyGrade[k], user.HobbyProgress[k]);
}

std::string HobbyBoard::Picture(int32_t hobby) {
    return "ui_hobby_" + TwoDigits(hobby + 1);
}

std::string HobbyBoard::NameWord(int32_t hobby) {
    return "HOBBY_" + std::to_string(hobby + 1);
}

std::string HobbyBoard::GradeWord(int32_t grade) {
    return "HOBBY_GRADE_" + std::to_string(std::clamp(grade, 0, 4));
}
