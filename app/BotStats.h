#pragma once
// What a scripted player did, counted by the player itself (the game counts what it paid).
#include <cstdint>

struct BotStats {
    int64_t playTouches = 0;   // touches aimed at the stream (a drag step counts once)
    int64_t levelPresses = 0;  // presses of the level-up button
    int64_t snackPresses = 0;  // presses of a snack button
    int64_t menuPresses = 0;   // presses that fold the snack menu out
    int64_t dismissPresses = 0;
    int64_t careerPresses = 0;  // presses in the profile and upload menus and on their buttons
    int64_t donationPresses = 0;  // donations taken without an ad
    int64_t adPresses = 0;        // donations asked to be doubled by an ad
    int64_t missionPresses = 0;   // presses a main mission asked for (a viewpoint, the shop, a box)
    int64_t claimPresses = 0;     // completed main missions claimed
    int64_t shopPresses = 0;      // presses that open a menu window or close it
    int64_t buyPresses = 0;       // price buttons pressed in a menu window
    int64_t costumePresses = 0;   // costume price buttons pressed in the shop
    int64_t jewelPresses = 0;     // money and snack price buttons pressed in the shop
    int64_t tutorialPresses = 0;  // presses of what the first broadcast's guide marks
};
