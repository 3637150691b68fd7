/*
 * Carries out the save subcommands on the player's store and offers two functions that work on
 * cloud record bytes. RunSave picks out the data folder option and hands the other words to one
 * handler. Dump and export read the store through OpenForReading; set, import and the restores
 * change it through OpenForWriting, which also takes the folder lock. Import, backup restore and
 * RestoreRecordBytes decode their input in full before they meet in WriteRecord. Reasons for a
 * failure go to err, and the result is an exit code, or false from StoredRecordBytes.
 */
#include "tools/SaveCommand.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/StructData.h"
#include "core/UserData.h"
#include "platform/DataDirLock.h"
#include "platform/MemoryPreferences.h"
#include "platform/NowSource.h"
#include "platform/sqlite/SqlitePreferences.h"
#include "platform/sqlite/StoreBackups.h"
#include "tools/JsonWriter.h"
#include "tools/StoreDump.h"
#include "tools/StrictInt.h"

namespace {

namespace fs = std::filesystem;

// A cloud record of this game is a few kilobytes; a file far beyond that is not one.
constexpr std::uintmax_t kMaxImportBytes = std::uintmax_t{16} << 20;

// An open store together with what has to live as long as it. Only OpenForWriting fills lock, and
// the lock is held until this struct is destroyed, so a writing command keeps the result in scope
// until its read-back is done.
struct OpenedStore {
    std::unique_ptr<platform::Preferences> prefs;
    fs::path path;
    fs::path setAside;  // where a damaged store was moved, if it was
    std::optional<platform::DataDirLock> lock;  // held while a command writes
};

// Reading never changes the folder: a missing store reads as an empty one (what a fresh player
// has), and an existing one is read without a journal or repair, so a save on read-only media,
// or one that is damaged, stays exactly as it is.
std::optional<OpenedStore> OpenForReading(const ToolContext& context, std::ostream& err) {
    const fs::path dir = platform::ResolveDataDir(context.sources);
    // An empty path means no folder could be determined. That is an error, unlike a known folder
    // that has no store yet.
    if (dir.empty()) {
        err << "streamer-tool: no data folder (give --data-dir DIR)\n";
        return std::nullopt;
    }
    OpenedStore store;
    store.path = platform::PreferencesPath(dir);
    std::error_code ec;
    if (!fs::exists(store.path, ec)) {
        // An empty store in memory stands in for the missing file, so callers need no special
        // case: a dump then lists the game's stored keys as missing.
        store.prefs = std::make_unique<platform::MemoryPreferences>();
        return store;
    }
    std::string why;
    bool busy = false;
    auto copy = platform::SqlitePreferences::OpenReadOnly(store.path, &why, &busy);
    if (!copy) {
        // Each kind of failure gets its own advice. Busy is tested first; damage is recognised
        // only by the wording of why, so the reason OpenReadOnly gives must keep starting with
        // that word.
        if (busy) {
            err << "streamer-tool: the game is running on " << dir.string()
                << " and holds the save; close the game to read it\n";
        } else if (why.starts_with("damaged")) {
            err << "streamer-tool: " << store.path.string() << " is " << why
                << "; nothing was changed (the game keeps it aside at its next start; "
                   "'save backups' lists the backups to restore)\n";
        } else {
            err << "streamer-tool: cannot read " << store.path.string() << ": " << why << "\n";
        }
        return std::nullopt;
    }
    store.prefs = std::move(copy);
    return store;
}

// Opens the store for a change, refusing as early as it can: first the folder, then its lock, then
// the store itself. On a refusal the partly filled result is destroyed on return, so the lock is
// not kept; on success it travels with the result.
std::optional<OpenedStore> OpenForWriting(const ToolContext& context, std::ostream& err) {
    const auto dir = platform::OpenDataDir(context.sources);
    if (!dir) {
        err << "streamer-tool: no usable data folder\n";
        return std::nullopt;
    }
    OpenedStore store;
    store.lock = platform::DataDirLock::Acquire(*dir);
    // Only Busy stops the command here. With any other lock state the store is opened and asked
    // itself whether someone else holds it.
    if (store.lock->state() == platform::DataDirLock::State::Busy) {
        err << "streamer-tool: the game is running on " << dir->string()
            << "; close it before changing the save (nothing changed)\n";
        return std::nullopt;
    }
    store.path = platform::PreferencesPath(*dir);
    auto sqlite = platform::SqlitePreferences::Open(store.path);
    if (sqlite->IsHeldElsewhere()) {
        // The game holds its store for the whole session, folder lock or not.
        err << "streamer-tool: the game is running on " << dir->string()
            << " and holds the save; close it before changing the save (nothing changed)\n";
        return std::nullopt;
    }
    // Open hands back an object even when it is not backed by the file. This must be asked before
    // the caller writes, or a change that never reached the disk could read back as done.
    if (!sqlite->IsOnDisk()) {
        err << "streamer-tool: cannot write to " << store.path.string()
            << " (a read-only folder or a full disk?); nothing changed\n";
        return std::nullopt;
    }
    store.setAside = sqlite->SetAsidePath();
    store.prefs = std::move(sqlite);
    return store;
}

// Whether every key of expected reads back the same from actual.
bool SameValues(const platform::Preferences& expected, const platform::Preferences& actual) {
    // The comparison runs one way: keys that only actual holds are ignored. Both getters are
    // compared because a value is an integer or a text, so a missing key or one of the other kind
    // counts as different.
    for (const std::string& key : expected.Keys()) {
        if (expected.GetInt(key) != actual.GetInt(key) || expected.GetText(key) != actual.GetText(key))
            return false;
    }
    return true;
}

int Dump(const ToolContext& context, std::ostream& out, std::ostream& err) {
    auto store = OpenForReading(context, err);
    if (!store) return kExitFailed;
    JsonWriter json(out);
    json.BeginObject();
    json.Key("store");
    json.String(store->path.string());
    // DumpStore adds its members to the object opened above, so it has to run between BeginObject
    // and EndObject.
    DumpStore(*store->prefs, json);
    json.EndObject();
    out << '\n';
    // A stream keeps its error state, so one check after the last write covers the whole dump.
    return out.good() ? kExitOk : kExitFailed;
}

// Changes one key. The word count, key name, kind and number are all checked before the store is
// opened, so a usage error never takes the lock. For example, the key of Datas::MONEY is refused
// with --int, because its encoding is Decimal and that is stored as a text.
int Set(std::span<const std::string> args, const ToolContext& context, std::ostream& err) {
    if (args.size() != 3 || (args[1] != "--int" && args[1] != "--text")) {
        err << "streamer-tool: save set takes KEY --int N or KEY --text TEXT\n";
        return kExitUsage;
    }
    const Datas key = StoredKeyNamed(args[0]);
    if (key == Datas::END) {
        err << "streamer-tool: unknown key '" << args[0] << "'\n";
        return kExitUsage;
    }
    // A value of the other kind would be invisible to the game, which would then use the
    // default: that is how a support fix wipes a balance, so it is refused.
    const bool wantsInt = IsIntEncoding(EncodingOf(key));
    if (wantsInt != (args[1] == "--int")) {
        err << "streamer-tool: " << args[0] << " holds "
            << (wantsInt ? "an integer; use --int" : "a text; use --text") << "\n";
        return kExitUsage;
    }
    // Stays empty for a text key; the steps after opening use it to choose between the integer and
    // the text calls.
    std::optional<int32_t> number;
    if (wantsInt) {
        number = StrictInt(args[2]);
        if (!number) {
            err << "streamer-tool: '" << args[2] << "' is not a 32-bit integer\n";
            return kExitUsage;
        }
    }
    auto store = OpenForWriting(context, err);
    if (!store) return kExitFailed;
    platform::Preferences& prefs = *store->prefs;
    const char* name = DatasName(key);
    if (number) {
        prefs.SetInt(name, *number);
    } else {
        prefs.SetText(name, args[2]);
    }
    prefs.Flush();
    // Success is judged by reading the key back after the flush. In the integer case both sides
    // are optionals, so a key that no longer reads as an integer compares unequal.
    const bool written = number ? prefs.GetInt(name) == number : prefs.GetText(name) == args[2];
    if (!written) {
        err << "streamer-tool: writing " << name << " to " << store->path.string() << " failed\n";
        return kExitFailed;
    }
    return kExitOk;
}

int Export(const std::string& file, const ToolContext& context, std::ostream& err) {
    std::vector<uint8_t> bytes;
    // The record is built and checked before any file is created, so a store that cannot be read
    // leaves the target alone.
    if (!StoredRecordBytes(context, &bytes, err)) return kExitFailed;

    // Written beside the target and renamed over it, so a failed export never leaves half a file
    // where an earlier backup was.
    const fs::path target(file);
    fs::path temp = target;
    // Appending to the full target path keeps the temporary file in the same folder, since a
    // rename cannot cross file systems. The process id keeps two exports running at once apart:
    // process 4321 exporting to save.bin writes save.bin.part-4321.
    temp += ".part-" + std::to_string(getpid());
    {
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // The close has to come before the test, because buffered bytes may only be written out
        // here and a failure then shows in the stream state. A failed open is caught by the same
        // test.
        f.close();
        if (!f) {
            std::error_code ec;
            fs::remove(temp, ec);
            err << "streamer-tool: cannot write " << file << "\n";
            return kExitFailed;
        }
    }
    std::error_code ec;
    // A POSIX rename replaces an existing target in one step, so a reader finds either the old
    // file or the complete new one.
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        err << "streamer-tool: cannot write " << file << ": " << ec.message() << "\n";
        return kExitFailed;
    }
    return kExitOk;
}

int WriteRecord(UserData& data, const std::string& from, const ToolContext& context, std::ostream& err,
                bool backUpFirst);

int Import(const std::string& file, const ToolContext& context, std::ostream& err) {
    // Everything about the file is checked before the store is even opened.
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec) {
        err << "streamer-tool: cannot read " << file << ": " << ec.message() << "; nothing changed\n";
        return kExitFailed;
    }
    // Tested before the buffer is allocated, so a huge file costs no memory. The limit is 16 *
    // 1,048,576 = 16,777,216 bytes, and a file of exactly that size still passes.
    if (size > kMaxImportBytes) {
        err << "streamer-tool: " << file << " is too large (" << size
            << " bytes) to be a saved game; nothing changed\n";
        return kExitFailed;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    {
        std::ifstream f(file, std::ios::binary);
        f.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A file that shrank after its size was taken gives too few bytes and is refused here. An
        // empty file passes with no bytes and is left for the decoder to judge.
        if (!f || f.gcount() != static_cast<std::streamsize>(bytes.size())) {
            err << "streamer-tool: cannot read " << file << "; nothing changed\n";
            return kExitFailed;
        }
    }
    std::string why;
    std::unique_ptr<UserData> data = DeserializeForClass(bytes, nullptr, *context.now, &why);
    if (!data) {
        err << "streamer-tool: " << file << " is not a saved game of this game ("
            << (why.empty() ? "unreadable" : why) << "); nothing changed\n";
        return kExitFailed;
    }
    // The final false leaves out the backup that the restore commands ask for.
    return WriteRecord(*data, file, context, err, false);
}

// Import and restore end here: the whole record in one batch, read back and compared. A restore
// first backs up what the store holds now, so going back is never a loss either.
int WriteRecord(UserData& data, const std::string& from, const ToolContext& context, std::ostream& err,
                bool backUpFirst) {
    // As a cloud restore does: running buffs do not come along, and every key is written.
    data.addMoneyPerTouch = Decimal();
    data.addMoneyPerSecond = Decimal();

    auto store = OpenForWriting(context, err);
    if (!store) return kExitFailed;
    // The backup is taken under the lock and before the first write, so it holds exactly the state
    // about to be replaced. With backUpFirst false the call is skipped altogether.
    if (backUpFirst && !store->prefs->Backup(context.now->LocalNow())) {
        err << "streamer-tool: the current save could not be backed up first; nothing changed\n";
        return kExitFailed;
    }
    // SaveAllData writes to the store the record is bound to, so the record is pointed at the
    // opened one first.
    data.Rebind(store->prefs.get());
    if (!data.SaveAllData()) {
        err << "streamer-tool: writing " << store->path.string() << " failed; the store still holds the save it held"
            << " before, nothing changed\n";
        return kExitFailed;
    }

    // Saving the same record into an empty store in memory yields the keys and values the real
    // store should now hold. No list of keys is needed here, so a key added to SaveAllData is
    // compared as well.
    platform::MemoryPreferences expected;
    data.Rebind(&expected);
    data.SaveAllData();
    if (!SameValues(expected, *store->prefs)) {
        err << "streamer-tool: writing " << store->path.string() << " did not read back the same as " << from << "\n";
        return kExitFailed;
    }
    return kExitOk;
}

// Stores the resolved folder in dir, because an empty list alone does not tell a missing data
// folder from one without backups. A position in this list is the number that Backups prints and
// RestoreBackup takes, so both have to get it from here.
std::vector<platform::StoreBackup> BackupsOf(const ToolContext& context, fs::path* dir) {
    *dir = platform::ResolveDataDir(context.sources);
    if (dir->empty()) return {};
    return platform::StoreBackups(platform::PreferencesPath(*dir)).List();
}

int Backups(const ToolContext& context, std::ostream& out, std::ostream& err) {
    fs::path dir;
    const auto list = BackupsOf(context, &dir);
    if (dir.empty()) {
        err << "streamer-tool: no data folder (give --data-dir DIR)\n";
        return kExitFailed;
    }
    if (list.empty()) {
        out << "no backups in " << (platform::StoreBackups(platform::PreferencesPath(dir)).Folder()).string() << "\n";
        return kExitOk;
    }
    int n = 0;
    for (const platform::StoreBackup& b : list) {
        // Numbers start at 1. Unreadable backups take a number too, so those listed after them
        // still match what restore-backup expects.
        out << ++n << "  " << b.time.ToText() << "  ";
        if (b.readable) {
            out << "level " << (b.level ? std::to_string(*b.level) : std::string("-")) << "  money "
                << b.money.value_or("0");
        } else {
            out << "unreadable (" << b.why << ")";
        }
        out << "  " << b.file.string() << "\n";
    }
    return out.good() ? kExitOk : kExitFailed;
}

// Opens the chosen backup read-only, passes its record through the cloud format and lets
// WriteRecord replace the store. The number applies to the list as it stands now, not as an
// earlier 'save backups' printed it.
int RestoreBackup(const std::string& which, const ToolContext& context, std::ostream& err) {
    const auto n = StrictInt(which);
    fs::path dir;
    const auto list = BackupsOf(context, &dir);
    // Zero needs the lower bound: it would pass the size test and then index before the first
    // entry. With three backups, 1 to 3 map to entries 0 to 2, and 4 is refused.
    if (!n || *n < 1 || static_cast<size_t>(*n) > list.size()) {
        err << "streamer-tool: there is no backup " << which << " (" << list.size()
            << " listed by 'save backups'); nothing changed\n";
        return kExitUsage;
    }
    const platform::StoreBackup& b = list[static_cast<size_t>(*n - 1)];
    std::string why;
    // A backup already listed as unreadable is not opened again; the message below then gives the
    // reason from the list instead of the local why.
    auto copy = b.readable ? platform::SqlitePreferences::OpenReadOnly(b.file, &why) : nullptr;
    if (!copy) {
        err << "streamer-tool: backup " << *n << " (" << b.file.string() << ") cannot be read ("
            << (b.readable ? why : b.why) << "); nothing changed\n";
        return kExitFailed;
    }
    UserData data(copy.get(), *context.now);
    data.LoadAllData();
    // The same check as an import: the record must make a cloud record that reads back.
    const std::vector<uint8_t> bytes = SerializeForClass(data);
    // WriteRecord is given this decoded record rather than the loaded one, so what is written is
    // what passed the check.
    std::unique_ptr<UserData> checked = DeserializeForClass(bytes, nullptr, *context.now, &why);
    if (!checked) {
        err << "streamer-tool: backup " << *n << " does not hold a whole save (" << why << "); nothing changed\n";
        return kExitFailed;
    }
    return WriteRecord(*checked, b.file.string(), context, err, true);
}

}  // namespace

// Copies the store into memory, loads a record from the copy, serializes it and decodes the result
// as a test. When that test fails, bytes has already been filled, so a caller must look at the
// return value before using it.
bool StoredRecordBytes(const ToolContext& context, std::vector<uint8_t>* bytes, std::ostream& err) {
    auto store = OpenForReading(context, err);
    if (!store) return false;
    // Loading writes some keys back; a copy keeps the real store exactly as it was.
    platform::MemoryPreferences copy;
    for (const std::string& key : store->prefs->Keys()) {
        // Trying both getters keeps each value in its own kind. One that reads as neither is left
        // out, so the load finds that key missing.
        if (auto i = store->prefs->GetInt(key)) {
            copy.SetInt(key, *i);
        } else if (auto t = store->prefs->GetText(key)) {
            copy.SetText(key, *t);
        }
    }
    UserData data(&copy, *context.now);
    data.LoadAllData();
    *bytes = SerializeForClass(data);
    // A copy that a restore would refuse is worse than none, since it is only found out when it
    // is needed; so the record must read back before it goes anywhere.
    std::string why;
    if (!DeserializeForClass(*bytes, nullptr, *context.now, &why)) {
        err << "streamer-tool: the saved data does not make a record that reads back (" << why
            << "); nothing written\n";
        return false;
    }
    return true;
}

// Decoding needs no store, so bytes that do not decode are refused before the lock is taken. The
// from text serves only the messages.
int RestoreRecordBytes(std::span<const uint8_t> bytes, const std::string& from, const ToolContext& context,
                       std::ostream& err) {
    std::string why;
    std::unique_ptr<UserData> data = DeserializeForClass(bytes, nullptr, *context.now, &why);
    if (!data) {
        err << "streamer-tool: " << from << " does not hold a saved game of this game ("
            << (why.empty() ? "unreadable" : why) << "); nothing changed\n";
        return kExitFailed;
    }
    return WriteRecord(*data, from, context, err, true);
}

int RunSave(std::span<const std::string> args, const ToolContext& context, std::ostream& out,
            std::ostream& err) {
    // The folder option changes this copy, so the caller's context stays as it was.
    ToolContext ctx = context;
    std::vector<std::string> words;
    const std::string option(platform::kDataDirOption);
    // The option may stand anywhere among the words, and the last one wins when it is repeated.
    // From set KEY --data-dir DIR --int 5 the words kept are set, KEY, --int and 5.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == option) {
            if (i + 1 >= args.size()) {
                err << "streamer-tool: " << option << " needs a folder\n";
                return kExitUsage;
            }
            // Advancing i here consumes the folder, so it does not end up among the command's
            // words.
            ctx.sources.commandLine = args[++i];
        } else if (a.starts_with(option + "=")) {
            ctx.sources.commandLine = a.substr(option.size() + 1);
        } else {
            words.push_back(a);
        }
    }
    if (words.empty()) {
        err << "streamer-tool: save needs dump, set, export, import, backups or restore-backup\n";
        return kExitUsage;
    }
    const std::string& sub = words[0];
    // This is a view of the strings in words, which must stay unchanged until the handler returns.
    const std::span<const std::string> rest = std::span<const std::string>(words).subspan(1);
    if (sub == "dump" && rest.empty()) return Dump(ctx, out, err);
    if (sub == "backups" && rest.empty()) return Backups(ctx, out, err);
    if (sub == "restore-backup" && rest.size() == 1) return RestoreBackup(rest[0], ctx, err);
    // Passed on with any number of words, since Set checks the count and explains its own usage.
    // The other commands are matched together with their count, so a known name with the wrong
    // count falls through to the messages below.
    if (sub == "set") return Set(rest, ctx, err);
    if ((sub == "export" || sub == "import") && rest.size() == 1) {
        return sub == "export" ? Export(rest[0], ctx, err) : Import(rest[0], ctx, err);
    }
    if (sub == "dump" || sub == "export" || sub == "import" || sub == "backups" || sub == "restore-backup") {
        err << "streamer-tool: wrong arguments for save " << sub << "\n";
    } else {
        err << "streamer-tool: unknown save command '" << sub << "'\n";
    }
    return kExitUsage;
}
