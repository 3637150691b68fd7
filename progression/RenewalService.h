#pragma once
// A renewal as the player gets it: refused below the level the next one needs; otherwise the
// record starts over (UserData::Renewal), the room is rebuilt, running bonuses follow the new
// rates, the broadcast screen redraws its counters and the chat starts empty.
class GameManager;

class RenewalService {
public:
    RenewalService() = delete;
    // False, and nothing changes, when a renewal is not allowed yet.
    static bool Renew(GameManager& gm);
};
