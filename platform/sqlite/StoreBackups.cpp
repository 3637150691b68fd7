/*
 * Makes, lists and prunes timestamped copies of one store, with the file name as the only record
 * of when a copy was made. Stamp writes the time into the name and StampOf reads it back, so the
 * two must agree on the layout. Make copies to a temporary name, renames, syncs the folder and
 * only then prunes, so older copies go only after the new one is in place. No list is kept in
 * memory: List and Prune each scan the folder anew.
 */
#include "platform/sqlite/StoreBackups.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "platform/sqlite/SqlitePreferences.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kExtension = ".sqlite3";

// Zero-padded fields give the fixed width that StampOf relies on to read digits by position.
std::string Stamp(const DateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(),
                  t.Second());
    return buf;
}

// "<stem>-YYYYMMDD-HHMMSS[-N].sqlite3" -> its time; anything else is no backup of ours.
std::optional<DateTime> StampOf(std::string_view name, std::string_view stem) {
    if (!name.starts_with(stem) || !name.ends_with(kExtension)) return std::nullopt;
    name.remove_prefix(stem.size());
    name.remove_suffix(kExtension.size());
    // The dash, eight digits, dash and six digits take 16 characters. In "-20240305-142530" the
    // year starts at 1, the month at 5, the day at 7, the second dash is at 9 and the hour starts
    // at 10.
    if (name.size() < 16 || name[0] != '-' || name[9] != '-') return std::nullopt;
    int v[6] = {};
    const size_t at[6] = {1, 5, 7, 10, 12, 14}, len[6] = {4, 2, 2, 2, 2, 2};
    for (int i = 0; i < 6; ++i) {
        for (size_t k = 0; k < len[i]; ++k) {
            const char c = name[at[i] + k];
            if (c < '0' || c > '9') return std::nullopt;
            v[i] = v[i] * 10 + (c - '0');
        }
    }
    if (name.size() > 16 && name[16] != '-') return std::nullopt;
    if (v[1] < 1 || v[1] > 12 || v[2] < 1 || v[2] > 31 || v[3] > 23 || v[4] > 59 || v[5] > 59) return std::nullopt;
    return DateTime::FromCivil(v[0], v[1], v[2], v[3], v[4], v[5]);
}

// Syncing the directory itself is what makes a rename in it durable. This is best effort: a
// failure is ignored.
void SyncFolder(const fs::path& dir) {
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

StoreBackups::StoreBackups(std::filesystem::path storeFile)
    : folder_(storeFile.parent_path() / std::string(kFolderName)), stem_(storeFile.stem().string()) {}

bool StoreBackups::Make(const SqlitePreferences& store, const DateTime& when, std::string* why) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        *why = "cannot make " + folder_.string() + ": " + ec.message();
        return false;
    }
    const std::string base = stem_ + "-" + Stamp(when);
    fs::path target = folder_ / (base + std::string(kExtension));
    // A second backup within the same second gets "-2", the next "-3", so an existing one is not
    // overwritten.
    for (int n = 2; fs::exists(target, ec); ++n) target = folder_ / (base + "-" + std::to_string(n) + std::string(kExtension));
    // A dot name is never listed, so a copy cut short by a kill or a full disk is never taken for a backup.
    // Built by appending: "literal" + string trips GCC 12's -Wrestrict false positive at -O3.
    std::string tempName = ".";
    tempName += target.filename().string();
    tempName += ".part-";
    tempName += std::to_string(getpid());
    const fs::path temp = folder_ / tempName;
    // BackupTo needs a file that does not exist, so a leftover under the same process id goes
    // first.
    fs::remove(temp, ec);
    if (!store.BackupTo(temp, why)) {
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, target, ec);
    if (ec) {
        *why = "cannot rename " + temp.string() + ": " + ec.message();
        fs::remove(temp, ec);
        return false;
    }
    SyncFolder(folder_);
    Prune();
    return true;
}

std::vector<StoreBackup> StoreBackups::List() const {
    std::vector<StoreBackup> found;
    std::error_code ec;
    // A missing folder sets ec at once, so the loop is skipped and the list is empty.
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const auto time = StampOf(name, stem_);
        if (!time || !it->is_regular_file(ec)) continue;
        StoreBackup b;
        b.file = it->path();
        b.time = *time;
        found.push_back(std::move(b));
    }
    // Newest first; the name breaks ties (the counter of two in one second).
    std::sort(found.begin(), found.end(), [](const StoreBackup& a, const StoreBackup& b) {
        if (a.time.ticks != b.time.ticks) return a.time.ticks > b.time.ticks;
        const std::string na = a.file.filename().string(), nb = b.file.filename().string();
        // Length is compared before text so that "-10" ranks as newer than "-2"; the name without
        // a counter is the shortest and so the oldest.
        return na.size() != nb.size() ? na.size() > nb.size() : na > nb;
    });
    for (StoreBackup& b : found) {
        auto copy = SqlitePreferences::OpenReadOnly(b.file, &b.why);
        if (!copy) continue;
        b.readable = true;
        b.level = copy->GetInt("LEVEL");
        b.money = copy->GetText("MONEY");
    }
    return found;
}

// List opens every backup before the first readable one is picked, so the cost grows with their
// number.
std::optional<StoreBackup> StoreBackups::NewestGood() const {
    for (StoreBackup& b : List())
        if (b.readable) return b;
    return std::nullopt;
}

// Goes by names alone without opening the files, so an unreadable backup also counts towards
// kKept.
void StoreBackups::Prune() const {
    std::vector<fs::path> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (StampOf(name, stem_)) names.push_back(it->path());
    }
    if (names.size() <= static_cast<size_t>(kKept)) return;
    // Oldest first by the stamp in the name.
    std::sort(names.begin(), names.end(), [this](const fs::path& a, const fs::path& b) {
        // Both stamps can be dereferenced because only names that StampOf accepted were collected.
        const auto ta = StampOf(a.filename().string(), stem_), tb = StampOf(b.filename().string(), stem_);
        if (ta->ticks != tb->ticks) return ta->ticks < tb->ticks;
        const std::string na = a.filename().string(), nb = b.filename().string();
        return na.size() != nb.size() ? na.size() < nb.size() : na < nb;
    });
    // With 12 names and kKept at 10, i takes 0 and 1, which removes the two oldest.
    for (size_t i = 0; i + kKept < names.size(); ++i) fs::remove(names[i], ec);
}

}  // namespace platform
