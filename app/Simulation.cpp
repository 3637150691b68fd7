/*
 * Runs the game without a visible window under a scripted player and reports how the play went.
 * RunSimulation checks the configuration, opens the store, builds the session, then takes a
 * Simulation through EnterPlay and Play before writing the files asked for. Both loops queue input
 * in the window's script and then call Frame, which steps the game and the simulated clock by the
 * same dt. The player's state is read back through GameManager's instance, which is checked for
 * null at each use.
 */
#include "app/Simulation.h"

#include "platform/AdSimulationSettings.h"

#include "platform/CloudGameServicesClient.h"
#include "platform/CloudSettings.h"
#include "platform/FolderCloudStore.h"
#include "progression/AchievementWindow.h"
#include "progression/LeaderboardWindow.h"

#include "audience/ChattingManager.h"
#include "broadcast/BroadcastMissions.h"
#include "progression/OwnedItemList.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <vector>

#include "app/BalanceChart.h"
#include "app/BotPlayer.h"
#include "app/BroadcastObserver.h"
#include "app/FrameStepHistogram.h"
#include "app/IntroPlayer.h"
#include "app/SimulationProgress.h"
#include "app/StepTimer.h"
#include "audience/TutorialWindow.h"
#include "broadcast/BroadcastWindow.h"
#include "core/GameManager.h"
#include "core/TutorialProgress.h"
#include "platform/DataDir.h"
#include "platform/DataDirLock.h"
#include "platform/FileLocalNotifications.h"
#include "platform/FrameClock.h"
#include "platform/HeadlessWindow.h"
#include "platform/LocalNotifications.h"
#include "platform/MemoryPreferences.h"
#include "platform/NullAudioDevice.h"
#include "platform/Transform.h"
#include "platform/TweenScale.h"
#include "platform/UILabel.h"
#include "platform/UISprite.h"
#include "platform/sqlite/SqlitePreferences.h"
#include "game/GameSession.h"
#include "shell/PopupManager.h"
#include "shell/IntroWindow.h"
#include "shell/SaveFailedWindow.h"

namespace {

// std::clock counts the processor time of the whole process, every thread.
double ProcessCpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// Opens a menu popup by its name the way its button would, and lets it settle (its list glides
// to the last owned item) before the picture.
void OpenMenu(platform::Engine& engine, const std::string& name, float dt) {
    PopupManager* popups = PopupManager::Instance();
    if (!popups) return;
    // Relies on Package and Exit being the lowest and highest popup values. A name that matches
    // nothing opens nothing, but the frames below still run.
    for (int32_t k = ToInt(POPUP::Package); k <= ToInt(POPUP::Exit); ++k)
        if (PopupName(static_cast<POPUP>(k)) == name) popups->Show(static_cast<POPUP>(k));
    // The game services' own screens.
    if (name == "Achievements") AchievementWindow::Open();
    if (name == "Leaderboard") LeaderboardWindow::Open();
    // About 1.5 simulated seconds, cut down to whole frames: a dt above 1.5 gives none. These
    // frames go straight to the engine and not through Simulation::Frame, so SimulatedNow does not
    // move.
    engine.RunFrames(static_cast<int>(1.5f / dt), dt);
}

// A press of the start button that does not take (the prompt was between pulses) is tried
// again after this long.
constexpr double kStartRetrySeconds = 1.0;

// Drops reminders for an in-memory run, which has no data folder to write them to.
class NoReminders final : public platform::LocalNotifications {
public:
    void Schedule(const platform::LocalNotification&) override {}
    void CancelAll() override {}
};

// EnterPlay calls this on each pass, so no pointer to the title is kept from one frame to the
// next. Null when either the object or its component is absent.
IntroWindow* FindTitle(platform::Engine& engine) {
    platform::GameObject* o = engine.FindObject("IntroWindow");
    return o ? o->GetComponent<IntroWindow>() : nullptr;
}

// Both conditions are needed: the broadcast window must exist and the game state must be PLAY.
// EnterPlay keeps stepping while only one of them holds.
bool InPlay() {
    GameManager* gm = GameManager::Instance();
    return BroadcastWindow::Instance && gm && gm->gameData.nGameState == GAME_STATE::PLAY;
}

}  // namespace

DateTime SimulatedNow::LocalNow() const {
    // Worked out from the whole elapsed time on each call, so the rounding to ticks does not add
    // up over a long run.
    return DateTime{start_.ticks + static_cast<int64_t>(std::llround(elapsed_ * DateTime::kTicksPerSecond))};
}

int SimulatedNow::Millisecond() const {
    // Ticks become whole milliseconds first, and the remainder is the part within the second:
    // 12.345 s gives 12345, then 345.
    const int64_t ms = LocalNow().ticks / (DateTime::kTicksPerSecond / 1000);
    return static_cast<int>(ms % 1000);
}

Simulation::Simulation(GameSession& game, platform::HeadlessWindow& window, BotPlayer& bot, SimulatedNow& now,
                       float dt)
    : game_(game), window_(window), bot_(bot), now_(now), dt_(dt) {}

void Simulation::Frame() {
    // The game steps before the clock moves, so during a frame it reads the time at which that
    // frame began.
    game_.Frame(dt_);
    now_.Advance(dt_);
}

bool Simulation::EnterPlay(double seconds) {
    BroadcastObserver eyes(game_.engine());
    IntroPlayer intro(eyes);
    // sincePress starts at the full retry time, so the first press does not have to wait a second.
    double t = 0, sincePress = kStartRetrySeconds;
    while (t < seconds && !game_.QuitRequested()) {
        if (InPlay()) return true;
        // A notice that the save cannot be written comes first: OK, as a player would.
        if (SaveFailedWindow* notice = SaveFailedWindow::Instance(); notice && notice->btnOk && sincePress >= kStartRetrySeconds) {
            if (auto hit = eyes.Pressable(notice->btnOk)) {
                window_.Script().PushTap(hit->x + hit->w * 0.5f, hit->y + hit->h * 0.5f);
                // The start button below shares this timer, so the notice and the title are not
                // both pressed in one frame.
                sincePress = 0;
            }
        }
        IntroWindow* title = FindTitle(game_.engine());
        const bool pulsing = title && title->tweenScaleMsg && title->tweenScaleMsg->isPlaying() &&
                             title->labelMSG && title->labelMSG->transform().parent() &&
                             title->labelMSG->transform().parent()->gameObject().activeInHierarchy();
        if (pulsing && title->spriteBroadcast && sincePress >= kStartRetrySeconds) {
            // Press the start button where a finger would: its middle.
            platform::Rect r = title->spriteBroadcast->DesignBounds();
            // When nothing pressable is found, the sprite's own bounds are used instead. Such a
            // press may do nothing, and is then repeated after kStartRetrySeconds.
            if (auto hit = eyes.Pressable(&title->spriteBroadcast->gameObject())) r = *hit;
            window_.Script().PushTap(r.x + r.w * 0.5f, r.y + r.h * 0.5f);
            sincePress = 0;
        }
        // A new player's introduction: read through, then the live button.
        if (const TutorialWindow* story = TutorialWindow::Instance)
            if (auto tap = intro.Decide(*story, dt_)) window_.Script().PushTap(tap->x, tap->y);
        // Taps pushed above are queued before this step. The introduction's taps do not touch
        // sincePress, because IntroPlayer keeps its own wait.
        Frame();
        t += dt_;
        sincePress += dt_;
    }
    // The last frame may have reached play just as the time ran out, so the state is checked once
    // more.
    return InPlay();
}

SimulationSample Simulation::Sample() const {
    SimulationSample s;
    s.second = played_;
    GameManager* gm = GameManager::Instance();
    // Without player data the sample carries only its second, and the other fields keep their
    // defaults.
    if (!gm || !gm->userData) return s;
    const UserData& u = *gm->userData;
    s.money = u.Money();
    s.level = u.Broadcastlevel();
    s.viewers = u.Viewers();
    s.jewel = u.Jewel();
    s.taps = u.TotalTouchCount();
    s.fevers = u.FeverCount;
    s.moneyPerTouch = u.MoneyPerTouch();
    s.moneyPerSecond = u.MoneyPerSecond();
    s.queuedRewards = static_cast<int32_t>(u.RewardItems.size());
    s.itemsUsed = u.useItemCount;
    s.donations = u.donationCount;
    s.renewals = u.RenewalCount();
    s.careerPoints = u.CareerPoint();
    s.costume = ToInt(u.costume);
    // Only an entry of exactly 1 counts as owned; other values add nothing.
    for (int32_t owned : u.ShopCostume) s.costumesOwned += owned == 1 ? 1 : 0;
    // Each video's views are paid once: what was paid is what is no longer waiting.
    for (const UploadYoutubeData& d : u.UploadYoutube) s.uploadRevenue += 2 * (int64_t{d.nHits} - d.nRewardHits);
    // Same sum as for the other uploads: 500 hits with 120 still waiting add 2 * 380 = 760. The
    // arithmetic is done in 64 bits, so large counts do not overflow.
    for (const UploadTwitchData& d : u.UploadTwitch) s.uploadRevenue += 2 * (int64_t{d.nHits} - d.nRewardHits);
    if (const ChattingManager* chat = ChattingManager::Instance()) s.chatLines = chat->chat().postedLines;
    s.mainMissions = BroadcastMissions::claimed;
    s.equipmentOwned = OwnedItemList(*gm, ItemListKind::Equipment).OwnedCount();
    s.interiorOwned = OwnedItemList(*gm, ItemListKind::Interior).OwnedCount();
    s.petsOwned = OwnedItemList(*gm, ItemListKind::Pet).OwnedCount();
    for (int32_t level : u.ManagerLevel) s.managerLevels += level;
    // A step of -1 means that the tutorial is not on. Play builds its step the same way, and the
    // two must agree or its first frame would record a change that did not happen.
    s.tutorialStep = u.IsTutorial ? u.TutorialStep : -1;
    return s;
}

void Simulation::Play(double seconds, SimulationReport& report, SimulationProgress* progress) {
    BroadcastObserver eyes(game_.engine());
    // The touch mode is the player's option: switch it the way the options would, saved.
    if (auto drag = bot_.DragMode()) {
        if (GameManager* gm = GameManager::Instance();
            gm && gm->userData && gm->userData->IsTouchDrag != *drag) {
            // Reached only when the saved option differs from the bot's, so a matching save is not
            // written again.
            gm->userData->IsTouchDrag = *drag;
            gm->userData->SaveData(Datas::TOUCH_DRAG);
        }
    }
    // Lets a further call carry on from the seconds already played, while the progress line counts
    // only this call's share.
    const double startedAt = played_;
    const GameManager* atStart = GameManager::Instance();
    // The save may hold renewals from earlier runs, so only a count above this one marks the first
    // renewal of this play.
    const int32_t renewalsAtStart = atStart && atStart->userData ? atStart->userData->RenewalCount() : 0;
    int32_t tutorialStep = Sample().tutorialStep;
    // A step that does not change during the run is reported as held since the start.
    report.tutorialStepSecond = startedAt;
    // Frame boundaries are counted, not summed, so a minute is the same frame in every run.
    const int64_t frames = static_cast<int64_t>(std::ceil(seconds / dt_ - 1e-9));
    // A dt above 120 would round to 0 frames a minute, and the remainder taken below would then
    // divide by zero, hence the floor of 1.
    const int64_t framesPerMinute = std::max<int64_t>(1, std::llround(60.0 / dt_));
    BotView view;
    // Kept in bins, not frame by frame: a week of play is 36 million frames. Timed in the
    // timer's units, which are made microseconds once the run has shown how long they are.
    FrameStepHistogram steps;
    const StepTimer timer;
    if (progress) progress->Begin(seconds);
    for (int64_t f = 1; f <= frames && !game_.QuitRequested(); ++f) {
        // When Look returns false no input is pushed, but the frame is still stepped and counted.
        if (eyes.Look(dt_, view)) window_.Script().Push(bot_.Decide(view));
        // Taken after the bot has looked and decided, so the histogram holds the cost of the
        // game's step and not the bot's.
        const int64_t t0 = timer.Now();
        Frame();
        steps.Add(static_cast<double>(timer.Now() - t0));
        played_ = startedAt + static_cast<double>(f) * dt_;
        // A negative second means not seen yet, so the first renewal stays recorded when more
        // follow.
        if (report.firstRenewalSecond < 0) {
            const GameManager* gm = GameManager::Instance();
            if (gm && gm->userData && gm->userData->RenewalCount() > renewalsAtStart) report.firstRenewalSecond = played_;
        }
        if (const GameManager* gm = GameManager::Instance(); gm && gm->userData) {
            const int32_t step = gm->userData->IsTutorial ? gm->userData->TutorialStep : -1;
            if (step != tutorialStep) {
                report.tutorialStepSecond = played_;
                report.tutorialSteps.emplace_back(step, played_);
                // Needs a change from an unfinished step to a finished one. A save whose tutorial
                // was already over therefore never sets the time, and a second finish does not
                // replace the first.
                if (TutorialProgress::IsFinished(step) && !TutorialProgress::IsFinished(tutorialStep) &&
                    report.tutorialFinishedSecond < 0)
                    report.tutorialFinishedSecond = played_;
                tutorialStep = step;
            }
        }
        // At 60 frames a second this samples at frames 3600, 7200 and so on. A part minute at the
        // end adds no sample: 150 s gives two.
        if (f % framesPerMinute == 0 && report.keepMinutes) report.minutes.push_back(Sample());
        // The mask is true once every 256 frames, about every 4.3 simulated seconds at 60 frames a
        // second, which keeps the progress line cheap.
        if (progress && (f & 255) == 0) progress->Update(played_ - startedAt);
    }
    if (progress) progress->Finish();
    report.SetFrameSteps(steps, timer.MicrosPerUnit());
    report.botStats = bot_.Stats();
}

SimulationOutcome RunSimulation(const SimulationConfig& config) {
    SimulationOutcome out;
    // The bot and the session below take the same seed, and both fall back to 1, so a run given no
    // seed does not pick a new one each time.
    auto bot = BotPlayer::Create(config.bot, config.seed.value_or(1));
    if (!bot) {
        std::string names;
        for (std::string_view n : BotPlayer::Names()) names += (names.empty() ? "" : ", ") + std::string(n);
        out.exitCode = 2;
        out.error = "unknown bot \"" + config.bot + "\"; the bots are: " + names;
        return out;
    }
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(config.dt > 0) || !(config.seconds > 0)) {
        out.exitCode = 2;
        out.error = "a simulation needs a positive length and frame time";
        return out;
    }
    if (config.screenshot && !config.camera) {
        out.exitCode = 2;
        out.error = "this build of the simulation cannot draw a screenshot";
        return out;
    }
    if (config.plot && !config.camera) {
        out.exitCode = 2;
        out.error = "this build of the simulation cannot draw a chart";
        return out;
    }
    // The run to compare with is read first: a bad file should not cost a whole simulation.
    std::vector<SimulationSample> other;
    if (config.compare && !SimulationReport::ReadCsv(*config.compare, &other, &out.error)) {
        out.exitCode = 2;
        return out;
    }

    // The machine's clock can only supply the starting moment; from there the time moves with the
    // frames.
    SimulatedNow now(config.start.value_or(platform::SystemNowSource().LocalNow()));
    // The order of these declarations matters. Locals are destroyed in reverse, so the session
    // declared further down goes first, then the store, and the lock last, on early returns too.
    std::optional<platform::DataDirLock> lock;
    std::unique_ptr<platform::Preferences> store;
    std::unique_ptr<platform::LocalNotifications> notifications;
    std::unique_ptr<platform::CloudGameServicesClient> cloud;
    platform::AdSimulationSettings ads;
    if (!config.inMemory) {
        auto dir = platform::OpenDataDir(platform::DataDirSources::FromEnvironment(config.dataDir));
        if (dir) {
            lock = platform::DataDirLock::Acquire(*dir);
            // Checked before the store is opened, so a folder in use by another process is left
            // alone. Only the Busy state stops the run here.
            if (lock->state() == platform::DataDirLock::State::Busy) {
                out.exitCode = 4;
                out.error = "the game is already running on " + dir->string() + "; close it first";
                return out;
            }
            store = platform::SqlitePreferences::Open(platform::PreferencesPath(*dir), config.storeSettings);
            ads.ApplyFile(*dir / std::string(platform::AdSimulationSettings::kFileName));
        }
        // Reached with no store either because no folder was found or because its store did not
        // open; dir tells the two apart in the message.
        if (!store) {
            // A simulation that cannot save would not carry over: refuse rather than pretend.
            out.exitCode = 1;
            out.error = dir ? "the saved data in " + dir->string() + " cannot be opened"
                            : std::string("no data folder to save in (give --data-dir)");
            return out;
        }
        notifications = std::make_unique<platform::FileLocalNotifications>(
            *dir / std::string(platform::FileLocalNotifications::kFileName), now);
        // As a player's run: signed in on the data folder's cloud folder, achievements reported there.
        cloud = std::make_unique<platform::CloudGameServicesClient>(
            std::make_unique<platform::FolderCloudStore>(*dir / platform::kCloudFolderName), platform::LocalMachineName());
    } else {
        store = std::make_unique<platform::MemoryPreferences>();
        notifications = std::make_unique<NoReminders>();
    }

    // The session is given plain pointers to these three, so they must be declared before it to
    // outlive it.
    platform::HeadlessWindow window;
    platform::NullAudioDevice audio;
    platform::FixedFrameClock clock(config.dt);

    GameSessionConfig gc;
    gc.window = &window;
    gc.audio = &audio;
    gc.store = store.get();
    gc.notifications = notifications.get();
    gc.now = &now;
    gc.clock = &clock;
    // Only a screenshot lays the game out with the camera's fonts: a chart alone must not change
    // the run it draws.
    gc.metrics = config.camera && config.screenshot ? &config.camera->Metrics() : nullptr;  // none: the window's
    gc.assetsDir = config.assetsDir;
    gc.locale = config.locale;
    gc.seed = config.seed.value_or(1);
    gc.cosmeticSeed = config.cosmeticSeed;
    // Applied after the folder's ads.cfg, so a setting given for this run comes on top of the
    // file's. The first one refused ends the run before the session is built.
    for (const auto& [key, value] : config.adOverrides) {
        if (!ads.Set(key, value)) {
            out.exitCode = 2;
            out.error = "bad ad setting " + key + " = " + value;
            return out;
        }
    }
    gc.ads = ads;
    gc.gameServices = cloud.get();

    GameSession game(gc);
    game.Start();
    Simulation sim(game, window, *bot, now, config.dt);
    // The limit is in simulated seconds, so a slow machine does not make it run out sooner.
    if (!sim.EnterPlay(config.titleSeconds)) {
        out.exitCode = 1;
        out.error = "the broadcast screen did not come up after pressing start";
        return out;
    }

    SimulationReport& r = out.report;
    r.bot = std::string(bot->Name());
    r.frameSeconds = config.dt;
    // Taken once play is reached, at second 0, so whatever the title and introduction changed is
    // already in the starting figures.
    r.start = sim.Sample();
    // The minute samples are only for the CSV and the chart; without them a long run keeps no
    // record that grows with its length.
    r.keepMinutes = config.csv.has_value() || config.plot.has_value();
    // Set after EnterPlay and before the timers start, so the choice applies to the measured play
    // and not to the title.
    game.engine().SetDrawingEnabled(config.drawDuringPlay);
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = ProcessCpuSeconds();
    SimulationProgress progress(stderr, config.progress);
    // Play may stop early when the game asks to quit; the report is then filled with what was
    // played so far.
    sim.Play(config.seconds, r, &progress);
    if (const GameManager* gm = GameManager::Instance()) r.adsWatched = gm->adsRewarded;
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    r.cpuSeconds = ProcessCpuSeconds() - cpuStart;
    // Sampled before any menu is opened, so the extra frames of OpenMenu do not show in the
    // closing figures.
    r.end = sim.Sample();
    if (const GameManager* gm = GameManager::Instance()) r.language = gm->gameData.nLanguage;
    // Drawing must be back on for the menu and the screenshot, whatever was chosen for the play.
    game.engine().SetDrawingEnabled(true);

    if (config.csv) {
        std::string why;
        // A failed write does not return: the menu, screenshot and chart are still tried. If one
        // of those fails too, its message replaces this one.
        if (!r.WriteCsv(*config.csv, &why)) {
            out.exitCode = 1;
            out.error = why;
        }
    }
    if (config.menu) OpenMenu(game.engine(), *config.menu, config.dt);
    if (config.screenshot) {
        const platform::DrawList& frame = game.engine().DrawNow();
        if (!config.camera->Save(frame, window.RenderResolution(), *config.screenshot)) {
            out.exitCode = 1;
            out.error = "could not write the screenshot " + config.screenshot->string();
        }
    }
    if (config.plot) {
        std::vector<ChartRun> runs;
        // The starting sample goes in first and the minutes follow, so the curve begins at second
        // 0 and even a run shorter than a minute has one point.
        runs.push_back({r.bot + ", " + std::to_string(std::lround(config.seconds)) + " s", {r.start}});
        runs[0].samples.insert(runs[0].samples.end(), r.minutes.begin(), r.minutes.end());
        // The samples are moved out of other, which must not be read after this.
        if (config.compare) runs.push_back({config.compare->filename().string(), std::move(other)});
        GameManager* gm = GameManager::Instance();
        const int language = gm ? static_cast<int>(gm->gameData.nLanguage) : 1;
        const BalanceChart chart(std::move(runs), language);
        const platform::PixelSize size{static_cast<int>(BalanceChart::kWidth), static_cast<int>(BalanceChart::kHeight)};
        // The chart is measured with the camera's fonts even when the game was laid out without
        // them, since the same camera draws it.
        if (!config.camera->Save(chart.Build(config.camera->Metrics()), size, *config.plot)) {
            out.exitCode = 1;
            out.error = "could not write the chart " + config.plot->string();
        }
    }
    return out;
}
