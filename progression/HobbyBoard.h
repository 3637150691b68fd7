#pragma once
// How one hobby row reads: its grade's colours, the bar towards the next grade ("3 / 9", or
// "MAX" at PLATINUM) and what the hobby adds to a tap. Hobbies are never bought; their pieces
// come from rewards (GrantHobbyPiece), and the window only shows them.
#include <cstdint>
#include <string>

#include "platform/DrawList.h"

class UserData;

struct HobbyRowView {
    int32_t grade = 0;     // HOBBY_GRADE, clamped to NONE..PLATINUM
    bool locked = false;   // NONE: dimmed name, no bar, the lock shown
    bool maxed = false;    // PLATINUM
    float fill = 0;        // bar fill 0..1
    std::string barText;   // "3 / 9" or "MAX"
    int32_t touchGold = 0;  // the touch-gold multiple this hobby adds
    std::string outline;   // the tile's outline sprite
    platform::Color tile, tileOutline, barFill, barBack, name;
};

class HobbyBoard {
public:
    static constexpr int32_t kCount = 15;

    static HobbyRowView Row(int32_t grade, int32_t progress);
    static HobbyRowView Row(const UserData& user, int32_t hobby);
    // The picture and the name word of hobby index ("ui_hobby_03", "HOBBY_3").
    static std::string Picture(int32_t hobby);
    static std::string NameWord(int32_t hobby);
    // The grade's word ("HOBBY_GRADE_2").
    static std::string GradeWord(int32_t grade);
};
