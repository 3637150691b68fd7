#pragma once
// The game's own game-services client on a cloud location (a folder or a WebDAV server):
//   player-id                          the player's stable random id, made at the first sign-in
//   saves/NAME.data, NAME.meta, NAME.png  a saved game, its metadata and its cover
//   achievements/ID                    the date the achievement was unlocked
//   leaderboard/BOARD/PLAYER@MACHINE   that player's best score from that machine
// Several machines (or players) writing to one location each keep their own leaderboard file,
// so they show up side by side.
#include <atomic>
#include <memory>
#include <string>

#include "platform/CloudStore.h"
#include "platform/GameServicesClient.h"

namespace platform {

class CloudGameServicesClient final : public GameServicesClient {
public:
    // machine: this computer's name for the leaderboard (made safe for a file name).
    CloudGameServicesClient(std::unique_ptr<CloudStore> store, std::string machine);

    bool IsAuthenticated() const override { return signedIn_; }
    bool SignIn(std::string* error) override;
    void SignOut() override;
    std::string PlayerId() const override { return signedIn_ ? playerId_ : std::string(); }
    std::string Describe() const override { return store_->Describe(); }
    std::string Machine() const override { return machine_; }
    bool IsRemote() const override { return store_->IsRemote(); }
    void SetCancelled(bool cancelled) override { store_->SetCancelled(cancelled); }

    ServiceStatus ReportScore(const std::string& leaderboardId, int64_t score, const std::string& playerName) override;
    ServiceStatus LoadScores(const std::string& leaderboardId, std::vector<LeaderboardScore>* out) override;
    ServiceStatus UnlockAchievement(const std::string& achievementId, const std::string& when) override;
    ServiceStatus LoadAchievements(std::map<std::string, std::string>* out) override;
    ServiceStatus OpenSavedGame(const std::string& name, SavedGame* out) override;
    ServiceStatus ReadSavedGame(const SavedGame& game, std::vector<uint8_t>* bytes) override;
    ServiceStatus CommitSavedGame(const SavedGame& game, const std::vector<uint8_t>& bytes,
                                  const SavedGameMetadata& update) override;

    CloudStore& store() { return *store_; }

    // Letters, digits, '.', '_' and '-' only, never starting with '.'; anything else becomes '_'.
    static std::string SafeName(const std::string& text);
    static std::string MetadataText(const SavedGameMetadata& meta);
    static bool ParseMetadata(const std::string& text, SavedGameMetadata* meta);

private:
    std::unique_ptr<CloudStore> store_;
    std::string machine_;
    std::string playerId_;
    std::atomic<bool> signedIn_{false};  // read by the main loop while a sign-in runs elsewhere
};

// This computer's host name, or "machine" when it has none.
std::string LocalMachineName();

}  // namespace platform
