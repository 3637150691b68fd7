/*
 * Saves, restores or lists the player's record at a cloud location. RunCloud strips the options
 * from the arguments, settles the location from the stored settings and the overrides, creates a
 * client and signs in, and only then hands over to Save, Restore or List. Those three open the
 * same saved game name, so they work on one slot. Errors go to err and results to out.
 */
#include "tools/CloudCommand.h"

#include <map>
#include <vector>

#include "platform/CloudSettings.h"
#include "platform/NowSource.h"
#include "platform/curl/GameServicesClientFactory.h"
#include "tools/SaveCommand.h"

namespace {

constexpr const char* kSavedGameName = "LastSavePlayerData";
constexpr const char* kLeaderboardId = "viewers";

// Removes each occurrence of the option from words and returns its last value, so that only the
// subcommand should remain. Both "--name value" and "--name=value" are accepted. The next word is
// taken as the value whatever it is: "--cloud-dir save" uses up "save". If the name is the last
// word, *bad is set and nothing is returned.
std::optional<std::string> TakeOption(std::vector<std::string>& words, const std::string& name, bool* bad) {
    std::optional<std::string> value;
    // The index moves only past words that are kept; after an erase, the following word already
    // sits at i.
    for (size_t i = 0; i < words.size();) {
        if (words[i] == name) {
            if (i + 1 >= words.size()) {
                *bad = true;
                return std::nullopt;
            }
            value = words[i + 1];
            words.erase(words.begin() + static_cast<long>(i), words.begin() + static_cast<long>(i) + 2);
        } else if (words[i].starts_with(name + "=")) {
            value = words[i].substr(name.size() + 1);
            words.erase(words.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    return value;
}

int Save(platform::GameServicesClient& client, const ToolContext& context, std::ostream& out, std::ostream& err) {
    std::vector<uint8_t> bytes;
    // The local record is read before the cloud is contacted, so a failure here leaves the cloud
    // slot as it was.
    if (!StoredRecordBytes(context, &bytes, err)) return kExitFailed;
    platform::SavedGame game;
    platform::ServiceStatus status = client.OpenSavedGame(kSavedGameName, &game);
    // The commit runs only after a successful open and overwrites status, so the one check below
    // reports a failure of either step.
    if (status == platform::ServiceStatus::Success) {
        platform::SavedGameMetadata meta;
        // This text is what Restore and List print to identify the save.
        meta.description = "Saved game at " + context.now->LocalNow().ToText();
        status = client.CommitSavedGame(game, bytes, meta);
    }
    if (status != platform::ServiceStatus::Success) {
        err << "streamer-tool: the cloud save at " << client.Describe() << " failed ("
            << platform::ServiceStatusName(status) << "); nothing stored\n";
        return kExitFailed;
    }
    out << "saved " << bytes.size() << " bytes to " << client.Describe() << "\n";
    return kExitOk;
}

int Restore(platform::GameServicesClient& client, const ToolContext& context, std::ostream& out, std::ostream& err) {
    platform::SavedGame game;
    platform::ServiceStatus status = client.OpenSavedGame(kSavedGameName, &game);
    std::vector<uint8_t> bytes;
    if (status == platform::ServiceStatus::Success) {
        // Opening can succeed when nothing has been saved; exists tells the two apart, and an
        // empty slot becomes NotFound so it takes the same error path as a failed read.
        status = game.exists ? client.ReadSavedGame(game, &bytes) : platform::ServiceStatus::NotFound;
    }
    if (status != platform::ServiceStatus::Success) {
        err << "streamer-tool: no saved game could be read from " << client.Describe() << " ("
            << platform::ServiceStatusName(status) << "); nothing changed\n";
        return kExitFailed;
    }
    // The exit code of the local restore is passed on unchanged, and the success line is printed
    // only for kExitOk.
    const int code = RestoreRecordBytes(bytes, client.Describe(), context, err);
    if (code == kExitOk) out << "restored " << game.metadata.description << " from " << client.Describe() << "\n";
    return code;
}

int List(platform::GameServicesClient& client, std::ostream& out, std::ostream& err) {
    platform::SavedGame game;
    if (client.OpenSavedGame(kSavedGameName, &game) != platform::ServiceStatus::Success) {
        err << "streamer-tool: cannot read " << client.Describe() << "\n";
        return kExitFailed;
    }
    out << "location: " << client.Describe() << "\nplayer: " << client.PlayerId() << "\n";
    // A location without a saved game is still listed: it prints "none" and goes on to the
    // achievements and scores.
    if (game.exists) {
        std::vector<uint8_t> bytes;
        client.ReadSavedGame(game, &bytes);
        out << "saved game: " << kSavedGameName << ", " << bytes.size() << " bytes, \"" << game.metadata.description
            << "\", cover " << game.metadata.coverPng.size() << " bytes\n";
    } else {
        out << "saved game: none\n";
    }
    std::map<std::string, std::string> achievements;
    client.LoadAchievements(&achievements);
    out << "achievements: " << achievements.size() << "\n";
    for (const auto& [id, when] : achievements) out << "  " << id << "  " << when << "\n";
    std::vector<platform::LeaderboardScore> scores;
    client.LoadScores(kLeaderboardId, &scores);
    out << "leaderboard: " << scores.size() << "\n";
    for (const auto& s : scores)
        out << "  " << s.score << "  " << s.playerName << "  " << s.playerId << "@" << s.machine << "  " << s.when << "\n";
    return kExitOk;
}

}  // namespace

int RunCloud(std::span<const std::string> args, const ToolContext& context, std::ostream& out, std::ostream& err) {
    std::vector<std::string> words(args.begin(), args.end());
    bool bad = false;
    ToolContext ctx = context;
    // Taking the options out first lets the subcommand stand before, between or after them. The
    // override goes into a copy because context is const.
    if (auto dir = TakeOption(words, platform::kDataDirOption.data(), &bad)) ctx.sources.commandLine = *dir;
    const std::optional<std::string> cloudDir = TakeOption(words, "--cloud-dir", &bad);
    const std::optional<std::string> cloudUrl = TakeOption(words, "--cloud-url", &bad);
    // Exactly one word must be left, so a misspelled option counts as an extra word and ends here.
    // A folder and a URL together are refused as well, since they name two locations.
    if (bad || words.size() != 1 || (cloudDir && cloudUrl)) {
        err << "streamer-tool: cloud takes save, restore or list, and --cloud-dir DIR or --cloud-url URL\n";
        return kExitUsage;
    }
    const std::string& sub = words[0];
    if (sub != "save" && sub != "restore" && sub != "list") {
        err << "streamer-tool: unknown cloud command '" << sub << "'\n";
        return kExitUsage;
    }
    const std::filesystem::path dataDir = platform::ResolveDataDir(ctx.sources);
    // The data folder may be missing when the location is given on the command line.
    if (dataDir.empty() && !cloudDir && !cloudUrl) {
        err << "streamer-tool: no data folder (give --data-dir DIR or --cloud-dir DIR)\n";
        return kExitFailed;
    }
    std::string why;
    platform::CloudSettings settings = platform::CloudSettings::Resolve(dataDir, &why);
    // A message from Resolve is shown but doesn't stop the command; the settings it returned are
    // still used.
    if (!why.empty()) err << "streamer-tool: " << why << "\n";
    if (cloudDir) {
        settings.folder = *cloudDir;
        // Clearing the URL keeps one from the stored settings from standing beside the folder just
        // chosen.
        settings.url.clear();
    }
    if (cloudUrl) settings.url = *cloudUrl;
    // Drops any message left by Resolve, so that the one printed below belongs to the client's
    // creation.
    why.clear();
    auto client = platform::MakeGameServicesClient(settings, &why);
    if (!client) {
        err << "streamer-tool: " << why << "\n";
        return kExitFailed;
    }
    if (!client->SignIn(&why)) {
        err << "streamer-tool: cannot sign in at " << client->Describe() << ": " << why << "\n";
        return kExitFailed;
    }
    if (sub == "save") return Save(*client, ctx, out, err);
    if (sub == "restore") return Restore(*client, ctx, out, err);
    // The name was checked above, so only "list" can reach this point.
    return List(*client, out, err);
}
