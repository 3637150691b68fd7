#pragma once
// The reward window: opens lucky boxes from stock, shows and grants every reward the game
// hands out, and replays rewards queued while it was busy or the game was closed. Every reward
// kind takes effect here, when it is shown, so queued rewards survive a restart.
#include <string>

#include "core/Decimal.h"
#include "core/Enums.h"
#include "shell/UI_Window.h"

class LuckyBox : public UI_Window {
public:
    // The open reward window, or null.
    inline static LuckyBox* Instance = nullptr;

    // One box from stock (the caller checked the stock and that no reward window is open).
    static void OpenLuckyBox();
    // Shows and grants one reward, or queues it behind the one on screen.
    static void OpenLuckyBoxOnlyResult(REWARD _reward, Decimal _amount, std::string _msg = {});
    // Replays the queued rewards, if no reward window is open.
    static void OpenLuckyBoxOnlyResult();

    std::string_view WindowName() const override { return "LuckyBox"; }
};
