#pragma once
// The game-services client as the game uses it: signing in, the player's id, achievements, a
// leaderboard and saved games with their metadata and cover image. Calls complete before they
// return (a remote client's may take seconds, see IsRemote); "Success" is the only status the
// game tells apart from the others.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace platform {

enum class ServiceStatus { Success, NotSignedIn, NotFound, Unreachable, Damaged, Failed };

// What travels with a saved game's data.
struct SavedGameMetadata {
    int64_t playedTimeMs = 0;
    std::string description;
    std::vector<uint8_t> coverPng;
};

// An opened saved game: the name, what its metadata said and the version the open saw.
struct SavedGame {
    std::string name;
    SavedGameMetadata metadata;
    bool exists = false;  // false: nothing was ever committed under this name
};

// One player's (one machine's) best score as the location holds it.
struct LeaderboardScore {
    std::string playerId;
    std::string playerName;
    std::string machine;
    int64_t score = 0;
    std::string when;  // "YYYY-MM-DD HH:MM:SS"
};

class GameServicesClient {
public:
    virtual ~GameServicesClient() = default;

    virtual bool IsAuthenticated() const = 0;
    // Reaches the location and checks it can be written; sets *error on failure.
    virtual bool SignIn(std::string* error) = 0;
    virtual void SignOut() = 0;
    // Empty while signed out.
    virtual std::string PlayerId() const = 0;
    // What the backend is talking to, for messages (never a password).
    virtual std::string Describe() const = 0;
    // True when every call goes over the network and may take seconds: the game then makes its
    // calls from a thread of its own, one at a time, and reads only IsAuthenticated meanwhile.
    virtual bool IsRemote() const { return false; }
    // While set (from any thread), calls in progress end as soon as they can and new ones fail.
    virtual void SetCancelled(bool /*cancelled*/) {}
    // This machine's name as the leaderboard lists it; empty when the backend has none.
    virtual std::string Machine() const { return {}; }

    // Keeps the higher of the stored and the given score for this player and machine.
    virtual ServiceStatus ReportScore(const std::string& leaderboardId, int64_t score,
                                      const std::string& playerName) = 0;
    virtual ServiceStatus LoadScores(const std::string& leaderboardId, std::vector<LeaderboardScore>* out) = 0;

    // Unlocks once: a second report keeps the first date and is still a success.
    virtual ServiceStatus UnlockAchievement(const std::string& achievementId, const std::string& when) = 0;
    // Achievement id -> the date it was unlocked.
    virtual ServiceStatus LoadAchievements(std::map<std::string, std::string>* out) = 0;

    // Saved games are never merged: a commit replaces data and metadata whole, and a reader
    // sees either the old or the new record, never half of one.
    virtual ServiceStatus OpenSavedGame(const std::string& name, SavedGame* out) = 0;
    virtual ServiceStatus ReadSavedGame(const SavedGame& game, std::vector<uint8_t>* bytes) = 0;
    virtual ServiceStatus CommitSavedGame(const SavedGame& game, const std::vector<uint8_t>& bytes,
                                          const SavedGameMetadata& update) = 0;
};

const char* ServiceStatusName(ServiceStatus status);

}  // namespace platform
