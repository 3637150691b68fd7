#pragma once
// Connects the game to its game-services client: signs the player in at start (and asks again
// every 10 s while that fails), takes the player id as nickname while the player has none,
// reports achievements and the leaderboard score, and copies the whole player record to and
// from the one cloud saved game. A failed or impossible cloud operation says so with its own
// toast and leaves the record as it was; "saved" and "loaded" appear only after a real save or
// restore. On a location over the network every call runs on a worker thread in the order it was
// made and its result is applied on the main loop, so frames go on while the server answers.
// The screens it needs (toasts, the cover picture, the rebuild after a restore, the
// achievements and leaderboard windows) come through CloudScreenHooks, installed by the game.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/GameManager.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/GameServicesClient.h"
#include "services/CloudWorker.h"

class UserData;

// The cloud operations' screens. Default: none (tests and tools need no screen).
class CloudScreenHooks {
public:
    enum class Toast { Saving, Saved, Loading, Loaded, Failed, SignedOut };
    virtual ~CloudScreenHooks() = default;
    virtual void ShowToast(Toast /*toast*/) {}
    virtual void EndToast() {}
    // A save or restore has waited on the location long enough that the player should see it
    // is still going (true), or its answer came (false).
    virtual void ShowWaiting(bool /*waiting*/) {}
    // The 80 x 128 cover drawn from the screen rectangle (0, 0, width, height) in interface
    // units, as PNG; empty when nothing can be drawn.
    virtual std::vector<uint8_t> CoverPng(float /*width*/, float /*height*/) { return {}; }
    // The rebuild after a restore, in the order the restore sequence calls them.
    virtual void StopChat() {}
    virtual void HideTransition() {}
    virtual void ShowTransition() {}
    virtual void RebuildRoomAndScreen() {}  // room, camera, broadcast screen cleared for the load
    virtual void RestartChat() {}           // clear the chat, restart its timers
    virtual void PlayBye() {}
    virtual void ShowAchievements() {}
    virtual void ShowLeaderboard() {}
};

class GameServicesManager : public platform::Component, public GameServicesHooks {
public:
    using delegateCloud = std::function<void(bool ok)>;

    static constexpr const char* kSavedGameName = "LastSavePlayerData";
    static constexpr const char* kLeaderboardId = "viewers";
    static constexpr float kRetrySeconds = 10.0f;
    // A save or restore that takes longer than this shows that it is still going.
    static constexpr float kSlowSeconds = 0.4f;

    inline static GameServicesManager* instance = nullptr;

    // The achievement ids in ACHIEVEMENT_TYPE order (filled on the first frame).
    std::array<std::string, kAchievementCount> achievements;
    std::string m_userserviceid;
    bool IsServiceLogin = false;
    bool IsSettingComplete = false;
    // True while a save or restore (and a restore's rebuild) runs.
    bool IsCloudBusy() const { return busy_; }

    // A remote client must outlive the manager: its worker may be in one of the client's calls.
    GameServicesManager(platform::GameServicesClient& client, CloudScreenHooks* screen = nullptr);
    ~GameServicesManager() override;

    // The configured ids.
    static std::array<std::string, kAchievementCount> AchievementIds();

    void InitForStart();
    void InitializeServices();
    void LoginServices();
    void LoginCallBackServices(bool result);
    void SettingUserID();
    platform::Co WaitForLogin(bool IsNeedLogout);
    void LogoutServices();
    void ShowLeaderboard();
    void Send_Leaderboard(int64_t amount);
    void ShowAchievement();
    void PostAchievement(ACHIEVEMENT_TYPE type) override;
    void OnProcess_SaveData();
    void OnProcess_RestoreData();
    // Runs the cloud operation; del gets whether it really happened. On a restore that worked
    // GameManager's record has been replaced.
    void saveRestore(bool restore, const delegateCloud& del);
    CloudScreenHooks::Toast FailureToast() const;
    platform::Co Co_LoadData();

    // The leaderboard score callers submit: viewers plus the extra viewers.
    static int64_t LeaderboardScore();
    // For the windows: the location's achievements (id -> date) and scores, handed to done on
    // the main loop (at once on a folder). done gets NotSignedIn while signed out.
    using AchievementsDone = std::function<void(platform::ServiceStatus, std::map<std::string, std::string>)>;
    using ScoresDone = std::function<void(platform::ServiceStatus, std::vector<platform::LeaderboardScore>)>;
    void LoadAchievements(AchievementsDone done);
    void LoadScores(ScoresDone done);
    platform::GameServicesClient& client() { return *client_; }
    std::string Machine() const { return client_->Machine(); }

    void Start() override;
    void Update() override;
    // True while a sign-in waits on the location.
    bool IsSigningIn() const { return signingIn_; }
    // Calls made that have not come back yet (sign-in, scores, achievements, saves...).
    size_t PendingCalls() const { return worker_->Pending(); }

private:
    struct SignInResult {
        bool ok = false;
        std::string why;
        std::string playerId;
    };
    struct CloudResult {
        bool ok = false;
        std::string log;             // the debug line, written on the main loop
        std::vector<uint8_t> bytes;  // a restore's record
    };
    static SignInResult SignInNow(platform::GameServicesClient& client);
    void SignInDone(const SignInResult& result);
    // The end of a save or restore, on the main loop.
    void CloudDone();
    platform::GameServicesClient* client_;
    CloudScreenHooks* screen_;
    CloudScreenHooks noScreen_;
    bool busy_ = false;
    bool signingIn_ = false;
    // A save or restore waiting on the location, and for how long.
    bool waiting_ = false;
    bool waitingShown_ = false;
    float waitedSeconds_ = 0;
    std::string signedInId_;
    std::set<size_t> unlocking_;  // achievements reported and not yet answered
    // Last: it is stopped before the rest goes, since its jobs use the client.
    std::unique_ptr<CloudWorker> worker_;
};
