/*
 * Keeps a player's id, scores, achievements and saved games as small files in a CloudStore. SignIn
 * must succeed first: it loads or creates the id and sets the flag that the file operations check
 * before they touch the store. Names from callers pass through SafeName before they become part of
 * a path. Scores and metadata are written as "key = value" lines and read back through KeyValues
 * and ParseInt64, while save data and covers stay raw bytes.
 */
#include "platform/CloudGameServicesClient.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <sstream>

namespace platform {

namespace {

constexpr const char* kPlayerIdFile = "player-id";
constexpr size_t kPlayerIdLength = 16;
// A score file, metadata or id far beyond this is not ours.
constexpr size_t kMaxSmallFile = 4096;

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
std::string Text(const std::vector<uint8_t>& b) { return {b.begin(), b.end()}; }

// Uppercase digits fail as well, and SignIn then replaces the id.
bool IsPlayerId(const std::string& s) {
    return s.size() == kPlayerIdLength &&
           std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string NewPlayerId() {
    std::random_device device;
    static const char* hex = "0123456789abcdef";
    std::string id;
    // Each digit takes the low four bits of one random draw, so 16 digits carry 64 bits.
    for (size_t i = 0; i < kPlayerIdLength; ++i) id += hex[device() & 15u];
    return id;
}

std::string TrimLine(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ')) s.pop_back();
    size_t start = 0;
    while (start < s.size() && s[start] == ' ') ++start;
    return s.substr(start);
}

// "key = value" lines into pairs; lines without '=' are skipped.
std::map<std::string, std::string> KeyValues(const std::string& text) {
    std::map<std::string, std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Splits at the first '=', so "name = a=b" keeps the value "a=b".
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        // A key that appears twice keeps its last value.
        out[TrimLine(line.substr(0, eq))] = TrimLine(line.substr(eq + 1));
    }
    return out;
}

// Accepts a whole decimal number only and leaves *v alone on failure. The empty string needs its
// own test, because strtoll would return 0 with end at the terminator and look successful.
bool ParseInt64(const std::string& s, int64_t* v) {
    if (s.empty()) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so an older error would otherwise reject
    // a good number.
    errno = 0;
    const long long n = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    *v = n;
    return true;
}

// A line break inside a value would start a new "key = value" line when read back: a two-line
// player name could add a second score entry, and the last one wins in KeyValues.
std::string OneLine(std::string s) {
    std::replace(s.begin(), s.end(), '\n', ' ');
    std::replace(s.begin(), s.end(), '\r', ' ');
    return s;
}

}  // namespace

const char* ServiceStatusName(ServiceStatus status) {
    switch (status) {
        case ServiceStatus::Success: return "success";
        case ServiceStatus::NotSignedIn: return "not signed in";
        case ServiceStatus::NotFound: return "not found";
        case ServiceStatus::Unreachable: return "unreachable";
        case ServiceStatus::Damaged: return "damaged";
        case ServiceStatus::Failed: return "failed";
    }
    return "failed";
}

std::string LocalMachineName() {
    char name[256] = {};
    // The last byte stays zero, because gethostname may cut a long name without terminating it.
    if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "machine";
    return name;
}

// SafeName also turns '@' into '_', so a score file's name holds just the one '@' that separates
// player from machine.
CloudGameServicesClient::CloudGameServicesClient(std::unique_ptr<CloudStore> store, std::string machine)
    : store_(std::move(store)), machine_(SafeName(machine.empty() ? "machine" : machine)) {}

// Works byte by byte, so a two-byte UTF-8 letter becomes "__". Different texts can give the same
// name: "a b" and "a/b" both become "a_b".
std::string CloudGameServicesClient::SafeName(const std::string& text) {
    std::string out;
    for (char c : text) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_' || c == '-';
        out += ok ? c : '_';
    }
    // The underscore is added in front, not swapped in: ".cfg" becomes "_.cfg", and empty text
    // becomes "_".
    if (out.empty() || out[0] == '.') out.insert(out.begin(), '_');
    return out.substr(0, 120);
}

bool CloudGameServicesClient::SignIn(std::string* error) {
    // Cleared up front, so every early return below leaves the client signed out.
    signedIn_ = false;
    if (!store_->CheckWritable(error)) return false;
    std::vector<uint8_t> raw;
    const ServiceStatus read = store_->Read(kPlayerIdFile, &raw);
    std::string id = read == ServiceStatus::Success ? TrimLine(Text(raw)) : std::string();
    // Only a missing file may lead to a new id. After another read error the stored id may still
    // be good, and writing over it would cut the player off from the scores filed under it.
    if (read != ServiceStatus::Success && read != ServiceStatus::NotFound) {
        if (error) *error = std::string("cannot read the player id: ") + ServiceStatusName(read);
        return false;
    }
    // A missing file left id empty, which fails this test too.
    if (!IsPlayerId(id)) {
        // First sign-in at this location, or a damaged id: a fresh one is kept from now on.
        id = NewPlayerId();
        if (store_->WriteAtomic(kPlayerIdFile, Bytes(id + "\n")) != ServiceStatus::Success) {
            if (error) *error = "cannot keep the player id at " + store_->Describe();
            return false;
        }
    }
    playerId_ = id;
    // Set after playerId_, so a main loop that sees true here finds the id already in place.
    signedIn_ = true;
    return true;
}

void CloudGameServicesClient::SignOut() {
    signedIn_ = false;
    playerId_.clear();
}

ServiceStatus CloudGameServicesClient::ReportScore(const std::string& leaderboardId, int64_t score,
                                                   const std::string& playerName) {
    if (!signedIn_) return ServiceStatus::NotSignedIn;
    const std::string folder = "leaderboard/" + SafeName(leaderboardId);
    const std::string path = folder + "/" + playerId_ + "@" + machine_;
    std::vector<uint8_t> raw;
    if (store_->Read(path, &raw) == ServiceStatus::Success && raw.size() <= kMaxSmallFile) {
        int64_t stored = 0;
        // The file keeps the best score: with 900 stored, a report of 700 writes 900 again, though
        // name and time are still renewed. A file that cannot be read or parsed counts as having
        // no earlier score.
        if (ParseInt64(KeyValues(Text(raw))["score"], &stored) && stored > score) score = stored;
    }
    // Parent before child, one level per call. The results are not looked at; a folder that could
    // not be made shows up as the status of the write below.
    store_->MakeFolder("leaderboard");
    store_->MakeFolder(folder);
    std::ostringstream text;
    char when[32];
    const time_t now = time(nullptr);
    struct tm local {};
    // localtime_r fills our own struct, where localtime would share one static buffer between
    // threads.
    localtime_r(&now, &local);
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
    text << "score = " << score << "\nname = " << OneLine(playerName) << "\nmachine = " << machine_
         << "\nwhen = " << when << "\n";
    return store_->WriteAtomic(path, Bytes(text.str()));
}

ServiceStatus CloudGameServicesClient::LoadScores(const std::string& leaderboardId,
                                                  std::vector<LeaderboardScore>* out) {
    out->clear();
    if (!signedIn_) return ServiceStatus::NotSignedIn;
    const std::string folder = "leaderboard/" + SafeName(leaderboardId);
    std::vector<std::string> names;
    const ServiceStatus listed = store_->List(folder, &names);
    // An absent folder lists nothing, so a board without scores gives Success and an empty list.
    if (listed != ServiceStatus::Success) return listed;
    for (const std::string& name : names) {
        const size_t at = name.find('@');
        if (at == std::string::npos) continue;
        std::vector<uint8_t> raw;
        // A file that fails here or below is skipped, so one bad entry does not hide the other
        // scores.
        if (store_->Read(folder + "/" + name, &raw) != ServiceStatus::Success || raw.size() > kMaxSmallFile) continue;
        auto kv = KeyValues(Text(raw));
        LeaderboardScore entry;
        // A missing "score" key yields an empty string, which ParseInt64 rejects.
        if (!ParseInt64(kv["score"], &entry.score)) continue;
        entry.playerId = name.substr(0, at);
        entry.machine = name.substr(at + 1);
        entry.playerName = kv["name"];
        entry.when = kv["when"];
        out->push_back(std::move(entry));
    }
    // Highest score first. Ties are ordered by player and machine, so the result does not depend
    // on the order in which the store lists files.
    std::sort(out->begin(), out->end(), [](const LeaderboardScore& a, const LeaderboardScore& b) {
        if (a.score != b.score) return a.score > b.score;
        return a.playerId + a.machine < b.playerId + b.machine;
    });
    return ServiceStatus::Success;
}

ServiceStatus CloudGameServicesClient::UnlockAchievement(const std::string& achievementId, const std::string& when) {
    if (!signedIn_) return ServiceStatus::NotSignedIn;
    const std::string path = "achievements/" + SafeName(achievementId);
    std::vector<uint8_t> raw;
    const ServiceStatus read = store_->Read(path, &raw);
    if (read == ServiceStatus::Success) return ServiceStatus::Success;  // unlocked before: the first date stays
    // Any other failure may hide an existing file, and writing now could replace its first date.
    if (read != ServiceStatus::NotFound) return read;
    store_->MakeFolder("achievements");
    return store_->WriteAtomic(path, Bytes(OneLine(when) + "\n"));
}

ServiceStatus CloudGameServicesClient::LoadAchievements(std::map<std::string, std::string>* out) {
    out->clear();
    if (!signedIn_) return ServiceStatus::NotSignedIn;
    std::vector<std::string> names;
    const ServiceStatus listed = store_->List("achievements", &names);
    if (listed != ServiceStatus::Success) return listed;
    for (const std::string& name : names) {
        std::vector<uint8_t> raw;
        if (store_->Read("achievements/" + name, &raw) != ServiceStatus::Success || raw.size() > kMaxSmallFile) continue;
        (*out)[name] = TrimLine(OneLine(Text(raw)));
    }
    return ServiceStatus::Success;
}

std::string CloudGameServicesClient::MetadataText(const SavedGameMetadata& meta) {
    return "played_time_ms = " + std::to_string(meta.playedTimeMs) + "\ndescription = " + OneLine(meta.description) +
           "\n";
}

// played_time_ms is required; without a valid one this returns false and leaves *meta untouched. A
// missing description becomes empty.
bool CloudGameServicesClient::ParseMetadata(const std::string& text, SavedGameMetadata* meta) {
    auto kv = KeyValues(text);
    int64_t played = 0;
    if (!ParseInt64(kv["played_time_ms"], &played)) return false;
    meta->playedTimeMs = played;
    meta->description = kv["description"];
    return true;
}

ServiceStatus CloudGameServicesClient::OpenSavedGame(const std::string& name, SavedGame* out) {
    if (!signedIn_) return ServiceStatus::NotSignedIn;
    *out = SavedGame{};
    out->name = SafeName(name);
    const std::string base = "saves/" + out->name;
    std::vector<uint8_t> raw;
    const ServiceStatus meta = store_->Read(base + ".meta", &raw);
    // The metadata file decides whether a save exists; here the caller gets the safe name with
    // exists still false.
    if (meta == ServiceStatus::NotFound) return ServiceStatus::Success;  // a new saved game
    if (meta != ServiceStatus::Success) return meta;
    // Metadata that does not read is not fatal: the data decides what a restore gets.
    ParseMetadata(Text(raw), &out->metadata);
    std::vector<uint8_t> png;
    // The cover is optional, so a failed read just leaves it empty.
    if (store_->Read(base + ".png", &png) == ServiceStatus::Success) out->metadata.coverPng = std::move(png);
    out->exists = true;
    return ServiceStatus::Success;
}

ServiceStatus CloudGameServicesClient::ReadSavedGame(const SavedGame& game, std::vector<uint8_t>* bytes) {
    if (!signedIn_) return ServiceStatus::NotSignedIn;
    // SafeName leaves an already safe name unchanged, so a game from OpenSavedGame leads to the
    // same files.
    return store_->Read("saves/" + SafeName(game.name) + ".data", bytes);
}

// Stops at the first failed write and does not undo the earlier ones, so new metadata can stand
// beside old data. An empty cover leaves the stored picture in place.
ServiceStatus CloudGameServicesClient::CommitSavedGame(const SavedGame& game, const std::vector<uint8_t>& bytes,
                                                       const SavedGameMetadata& update) {
    if (!signedIn_) return ServiceStatus::NotSignedIn;
    const std::string base = "saves/" + SafeName(game.name);
    store_->MakeFolder("saves");
    // The data goes last: a record whose data is new has its new metadata beside it.
    if (!update.coverPng.empty()) {
        const ServiceStatus png = store_->WriteAtomic(base + ".png", update.coverPng);
        if (png != ServiceStatus::Success) return png;
    }
    const ServiceStatus meta = store_->WriteAtomic(base + ".meta", Bytes(MetadataText(update)));
    if (meta != ServiceStatus::Success) return meta;
    return store_->WriteAtomic(base + ".data", bytes);
}

}  // namespace platform
