/*
 * Saves and loads game data as NRBF streams in two forms: single arrays as Base64 text
 * (SetStructData, GetStructData) and the whole UserData as raw bytes (SerializeForClass,
 * DeserializeForClass). Writing sends values through a Writer in layout order, queues referenced
 * objects with Deferred and drains the queue before the end record. Reading parses the bytes into
 * a graph, maps it with RecordMapper and hands results over only once nothing can fail any more.
 * The library name is shared state that the writers consult and the readers ignore.
 */
#include "core/StructData.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

#include "core/Base64.h"
#include "core/NrbfReader.h"
#include "core/NrbfTypeName.h"
#include "core/NrbfWriter.h"
#include "core/RecordLayouts.h"
#include "core/RecordMapper.h"
#include "core/UserData.h"
#include "platform/Log.h"

using nrbf::ClassLayout;
using nrbf::Object;
using nrbf::PrimitiveType;
using nrbf::Value;
using nrbf::Writer;

namespace {

constexpr char kLoadError[] = "erorr load struct data";
constexpr size_t kRecordBufferStart = 256;

// Built on first use and returned by mutable reference, which is how SetRecordLibraryName replaces
// it.
std::string& LibraryNameSetting() {
    static std::string name = "StreamerLife, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    return name;
}

// ---------------------------------------------------------------- writing

void WriteEnum(Writer& w, const ClassLayout& layout, int32_t value) {
    // The enumeration is a record of its own, nested where the member's value belongs;
    // RecordMapper::Enum reads the int32 back as value__.
    w.ClassRecord(w.NewId(), layout);
    w.Int32(value);
}

// `id` comes from the caller because the array has already referred to the item by it. The values
// must follow the member order of L.rewardItem.
void WriteRewardItem(Writer& w, int32_t id, const RewardItem& r, const RecordLayouts& L) {
    w.ClassRecord(id, L.rewardItem);
    WriteEnum(w, L.reward, ToInt(r.reward));
    w.DecimalValue(r.amount);
    w.SharedString(r.msg);
}

// Value-type elements sit inside their array.
void WriteUpload(Writer& w, const UploadYoutubeData& u, const RecordLayouts& L) {
    // Values go out without names and are matched to the layout by position, so these lines must
    // keep the order of L.youtube.
    w.ClassRecord(w.NewId(), L.youtube);
    w.SharedString(u.strTitle);
    w.Int32(u.nHits);
    w.Int32(u.nRewardHits);
    w.SharedString(u.strRegistrationDate);
    w.Int32(u.nTime);
    w.Int32(u.nState);
}

// Must keep the order of L.twitch. Swapping two neighbours of the same type, such as strCategory
// and strRegistrationDate, would still load but with the fields exchanged.
void WriteUpload(Writer& w, const UploadTwitchData& u, const RecordLayouts& L) {
    w.ClassRecord(w.NewId(), L.twitch);
    w.SharedString(u.strTitle);
    w.Int32(u.nHits);
    w.Int32(u.nRewardHits);
    w.SharedString(u.strCategory);
    w.SharedString(u.strRegistrationDate);
    w.Int32(u.nLikeIt);
    w.Int32(u.nComment);
    w.Int32(u.nState);
}

template <typename T>
void WriteUploadArray(Writer& w, int32_t id, std::span<const T> data, const char* className,
                      const RecordLayouts& L) {
    // `className` must be the record name of T. It is declared for the array, and the reader
    // compares it with the name it expects.
    w.ClassArray(id, static_cast<int32_t>(data.size()), className, L.lib);
    for (const auto& u : data) WriteUpload(w, u, L);
}

// Reference-type elements are written after the array, as objects of their own.
void WriteRewardArray(Writer& w, int32_t id, std::span<const RewardItem> items, int32_t length,
                      const RecordLayouts& L) {
    // `length` may exceed the number of items but must not be below it, since the difference is
    // written as nulls.
    w.ClassArray(id, length, "RewardItem", L.lib);
    // The callback holds references to the item and to L and runs later, so both must stay alive
    // and in place until WriteDeferred has run.
    for (const auto& r : items)
        w.Deferred([&r, &L](Writer& w2, int32_t rid) { WriteRewardItem(w2, rid, r, L); });
    // Fills the unused slots: 5 items in an array of length 8 leave 3 nulls.
    w.Nulls(length - static_cast<int32_t>(items.size()));
}

template <typename T>
void WritePrimitiveArray(Writer& w, int32_t id, std::span<const T> data) {
    // T is either bool or int32_t; the element type declared in the array record has to match what
    // the loop writes.
    if constexpr (std::is_same_v<T, bool>) {
        w.ArraySinglePrimitive(id, static_cast<int32_t>(data.size()), PrimitiveType::Boolean);
        for (bool b : data) w.Bool(b);
    } else {
        w.ArraySinglePrimitive(id, static_cast<int32_t>(data.size()), PrimitiveType::Int32);
        for (int32_t v : data) w.Int32(v);
    }
}

// The record text: the stream in its working buffer (256 bytes, doubling as it fills), zero
// padded, then Base64.
template <typename WriteRoot>
std::string RecordText(WriteRoot&& writeRoot) {
    // The root id is taken first because the header has to name it before the root object exists.
    // Deferred objects must be out before MessageEnd closes the stream.
    Writer w;
    const int32_t root = w.NewId();
    w.Header(root);
    writeRoot(w, root);
    w.WriteDeferred();
    w.MessageEnd();
    std::vector<uint8_t> bytes = w.Take();
    // The size is doubled until the stream fits: 256 bytes stay 256, 257 become 512, and 600
    // become 1024. The tail is filled with zeros.
    size_t capacity = kRecordBufferStart;
    while (capacity < bytes.size()) capacity *= 2;
    bytes.resize(capacity, 0);
    return Base64Encode(bytes);
}

template <typename T>
std::string UploadRecordText(std::span<const T> data, const char* className) {
    // The array itself is the root object. The library record goes first because the class records
    // refer to its id, and L is local to this callback, so anything queued with a reference to it
    // must be written before the callback returns.
    return RecordText([&](Writer& w, int32_t root) {
        const int32_t lib = w.NewId();
        w.Library(lib, RecordLibraryName());
        const RecordLayouts L(lib, RecordLibraryName());
        WriteUploadArray(w, root, data, className, L);
        w.WriteDeferred();  // while L lives
    });
}

// The length a growing list's backing array has when it holds n items.
int32_t ListCapacity(size_t n) {
    // An empty list has no backing storage. Otherwise capacity starts at 4 and doubles: 3 items
    // give 4, 5 give 8 and 9 give 16.
    if (n == 0) return 0;
    size_t c = 4;
    while (c < n) c *= 2;
    return static_cast<int32_t>(c);
}

// Counts the UTF-16 units that UTF-8 text would take. Continuation bytes are skipped, so "a", a
// two-byte letter and a four-byte character count 1 + 1 + 2 = 4 from 7 bytes.
int32_t Utf16Length(std::string_view s) {
    int32_t n = 0;
    for (unsigned char c : s) {
        if ((c & 0xC0) != 0x80) ++n;  // one per code point...
        if ((c & 0xF8) == 0xF0) ++n;  // ...and a second unit past the basic plane
    }
    return n;
}

// ---------------------------------------------------------------- reading

// Decodes a record text and hands its root to `map`, which fills a copy that is committed only
// when everything was read. Any fault is logged and reported as false.
template <typename Map>
bool LoadRecordText(std::string_view text, Map&& map) {
    // Empty text means nothing was stored: that is a success, and the caller's data stays
    // untouched.
    if (text.empty()) return true;
    try {
        const auto bytes = Base64Decode(text);
        // Bad throws the same RecordFault as the mapper, so decoding, parsing and mapping failures
        // all end in the one handler below.
        if (!bytes) RecordMapper::Bad("not base64");
        std::string why;
        const auto graph = nrbf::Reader::Parse(*bytes, {}, &why);
        if (!graph) RecordMapper::Bad(why);
        // A new mapper for each text means a full string budget for each.
        RecordMapper m(*graph);
        map(m, *graph->Root());
        return true;
    } catch (const RecordFault&) {
    } catch (const std::bad_alloc&) {
    }
    // Reached only from the two handlers. Exceptions of other types pass through to the caller.
    platform::Log(kLoadError);
    return false;
}

template <typename T>
bool LoadUploads(std::span<T> data, std::string_view text, const char* className) {
    return LoadRecordText(text, [&](RecordMapper& m, const Object& root) {
        // The mapper's array checks take a value, so the root object is wrapped in a reference to
        // its own id. Such a reference is not null, hence RecordArray either returns an array or
        // throws.
        const Value rootRef = Value::ObjectRef(root.id);
        const Object* a = m.RecordArray(&rootRef, className);
        // Mapping can throw at any element, so it fills a copy and `data` changes only afterwards.
        // With 3 stored entries and 5 slots, the last two slots become defaults.
        std::vector<T> copy(data.size());
        m.Uploads(*a, std::span<T>(copy), className);
        std::move(copy.begin(), copy.end(), data.begin());
    });
}

// Replaces instead of clamping: InRange(9, 1, 8, 1) gives 1, where a clamp would give 8. For an
// enumeration the nearest valid number would be an unrelated choice.
int32_t InRange(int32_t v, int32_t lo, int32_t hi, int32_t fallback) {
    return v >= lo && v <= hi ? v : fallback;
}

// A cloud record is outside input: values the game uses as table indexes are brought into range.
// An enumeration value that does not exist becomes the field's default; levels are clamped.
void BringIntoRange(UserData& d) {
    // A level of 0 becomes 1 and 5000 becomes 3000.
    d.broadcastlevel = std::clamp(d.broadcastlevel, 1, 3000);
    d.costume = static_cast<Costume>(InRange(ToInt(d.costume), 1, 8, ToInt(Costume::Costume_1)));
    // END is excluded by the - 1: it closes the enumeration and is not accepted as a mission.
    d.MainMission = static_cast<MISSION>(
        InRange(ToInt(d.MainMission), ToInt(MISSION::NONE), ToInt(MISSION::END) - 1, ToInt(MISSION::NONE)));
    d.MainMissionReward = static_cast<REWARD>(InRange(ToInt(d.MainMissionReward), ToInt(REWARD::NONE),
                                                      ToInt(REWARD::Costume), ToInt(REWARD::NONE)));
    // The fallback is the basic position, not the lower bound of the range.
    d.cameraPos = static_cast<Camera_Position>(
        InRange(ToInt(d.cameraPos), ToInt(Camera_Position::Camera_Pos_CloseUp),
                ToInt(Camera_Position::Camera_Pos_2), ToInt(Camera_Position::Camera_Pos_Basic)));
    d.chatScale =
        static_cast<CHAT_SCALE>(InRange(ToInt(d.chatScale), ToInt(CHAT_SCALE::ChatScale_6),
                                        ToInt(CHAT_SCALE::ChatScale_10), ToInt(CHAT_SCALE::ChatScale_6)));
    // Past the end of the first-mission chain means "chain done"; below its start has no entry.
    d.MainMissionFirstStep = std::max(d.MainMissionFirstStep, 0);
    for (auto& g : d.HobbyGrade)
        g = InRange(g, ToInt(HOBBY_GRADE::NONE), ToInt(HOBBY_GRADE::PLATINUM), ToInt(HOBBY_GRADE::NONE));
    // Clamped like the broadcast level, so 7 becomes 5 and -1 becomes 0.
    for (auto& l : d.ManagerLevel) l = std::clamp(l, 0, 5);
    // The spans are copies but view the arrays in `d`, so the assignments reach the record. An
    // unknown state turns into BUYABLE and therefore never yields an item in use.
    for (std::span<int32_t> states :
         {std::span<int32_t>(d.Equipment), std::span<int32_t>(d.Interior), std::span<int32_t>(d.Pet)})
        for (auto& s : states)
            s = InRange(s, ToInt(ITEM_STATE::BUYABLE), ToInt(ITEM_STATE::USING), ToInt(ITEM_STATE::BUYABLE));
}

}  // namespace

// The reference stays tied to the setting, so a later SetRecordLibraryName shows through it.
const std::string& RecordLibraryName() {
    return LibraryNameSetting();
}
// Affects records written from now on. Loading does not depend on the name, so texts saved under
// another one can still be read.
void SetRecordLibraryName(std::string name) {
    LibraryNameSetting() = std::move(name);
}

// ---------------------------------------------------------------- record texts

std::string SetStructData(std::span<const UploadYoutubeData> data) {
    return UploadRecordText(data, "UploadYoutubeData");
}
std::string SetStructData(std::span<const UploadTwitchData> data) {
    return UploadRecordText(data, "UploadTwitchData");
}

std::string SetStructData(std::span<const RewardItem> data) {
    return RecordText([&](Writer& w, int32_t root) {
        const int32_t lib = w.NewId();
        w.Library(lib, RecordLibraryName());
        const RecordLayouts L(lib, RecordLibraryName());
        // The length equals the item count, so this form has no null slots, unlike the list in the
        // player record.
        WriteRewardArray(w, root, data, static_cast<int32_t>(data.size()), L);
        w.WriteDeferred();  // while L lives
    });
}

// A primitive array names no class, so neither a library record nor layouts are needed.
std::string SetStructData(std::span<const bool> data) {
    return RecordText([&](Writer& w, int32_t root) { WritePrimitiveArray(w, root, data); });
}

// On failure `data` keeps its old contents, and the same holds for empty text, which returns true.
bool GetStructData(std::span<UploadYoutubeData> data, std::string_view prefsData) {
    return LoadUploads(data, prefsData, "UploadYoutubeData");
}
bool GetStructData(std::span<UploadTwitchData> data, std::string_view prefsData) {
    return LoadUploads(data, prefsData, "UploadTwitchData");
}

bool GetStructData(std::span<bool> data, std::string_view prefsData) {
    return LoadRecordText(prefsData, [&](RecordMapper& m, const Object& root) {
        const Value rootRef = Value::ObjectRef(root.id);
        // The last step that can throw. The lines after it only assign bools, so `data` can be
        // filled directly without a copy.
        const Object* a = m.PrimitiveArray(&rootRef, PrimitiveType::Boolean);
        // Entries past the stored ones are reset, as for the other arrays.
        std::fill(data.begin(), data.end(), false);
        m.Bools(*a, data);
    });
}

bool GetStructData(std::vector<RewardItem>& data, std::string_view prefsData) {
    return LoadRecordText(prefsData, [&](RecordMapper& m, const Object& root) {
        const Value rootRef = Value::ObjectRef(root.id);
        const Object* a = m.RecordArray(&rootRef, "RewardItem");
        // Collected apart so that a fault in a later item leaves `data` unchanged. The limit on
        // rewards counts this vector, not what `data` already holds.
        std::vector<RewardItem> loaded;
        m.Rewards(*a, a->length, loaded);
        // Loaded rewards are added behind the existing ones, so loading the same text twice gives
        // each of them twice.
        data.insert(data.end(), std::make_move_iterator(loaded.begin()),
                    std::make_move_iterator(loaded.end()));
    });
}

// ---------------------------------------------------------------- cloud record

std::vector<uint8_t> SerializeForClass(const UserData& d) {
    // Produces the bare stream, without the zero padding and Base64 of the record texts. Both ids
    // are taken up front because the header needs the first and the layouts need the second.
    Writer w;
    const int32_t root = w.NewId();
    const int32_t lib = w.NewId();
    const RecordLayouts L(lib, RecordLibraryName());
    // Queues an int array as an object of its own. The span is copied into the callback but still
    // views the array in `d`, which must not change before WriteDeferred.
    auto ints = [&w](std::span<const int32_t> a) {
        w.Deferred([a](Writer& w2, int32_t id) { WritePrimitiveArray(w2, id, a); });
    };

    w.Header(root);
    w.Library(lib, RecordLibraryName());
    // From here to the last Deferred call, each statement supplies the next member's value or
    // values. The order must be that of UserDataLayout; a new member has to be added at the same
    // place in both.
    w.ClassRecord(root, L.UserDataLayout());
    w.SharedString(d.nick);
    w.DecimalValue(d.money);
    w.Int32(d.jewel);
    w.Int32(d.viewers);
    w.Int32(d.broadcastlevel);
    w.DateTimeValue(d.totalBroadcastTime);
    w.Int32(d.totalTouchCount);
    w.Int32(d.renewalCount);
    w.Int32(d.careerPoint);
    WriteEnum(w, L.costume, ToInt(d.costume));
    ints(d.Package);
    ints(d.ShopItems);
    ints(d.ShopCostume);
    ints(d.HobbyGrade);
    ints(d.HobbyProgress);
    w.Int32(d.TutorialStep);
    w.Bool(d.TutorialProcessable);
    w.Int32(d.MainMissionFirstStep);
    WriteEnum(w, L.mission, ToInt(d.MainMission));
    w.Int32(d.MainMissionCur);
    w.Int32(d.MainMissionMax);
    WriteEnum(w, L.reward, ToInt(d.MainMissionReward));
    w.DecimalValue(d.MainMissionRewardAmount);
    ints(d.MissionLevel);
    ints(d.MissionProgress);
    ints(d.ManagerLevel);
    ints(d.Equipment);
    ints(d.Interior);
    ints(d.Pet);
    w.Int32(d.DailyPackageCount);
    w.DateTimeValue(d.DailyPackageTime);
    // Written in layout order. The flags table in DeserializeForClass works by name, so its order
    // is free.
    for (bool b : {d.IsSFX, d.IsBGM, d.ISPush, d.IsBright, d.IsTutorial, d.IsSkipAds, d.IsTouchDrag,
                   d.IsBottomUIReverse, d.IsHighGraphic})
        w.Bool(b);
    w.Int32(d.FeverCount);
    // A list is two objects: the list record and, queued from inside it, the item array.
    // WriteDeferred must therefore also handle entries added while it runs.
    w.Deferred([&](Writer& w2, int32_t id) {
        w2.ClassRecord(id, L.list);
        const int32_t capacity = ListCapacity(d.RewardItems.size());
        // `capacity` is captured by value because it is a local of the outer callback, which may
        // have returned by the time this one runs. With 5 rewards, the array has length 8 and
        // _size is 5.
        w2.Deferred([&, capacity](Writer& w3, int32_t itemsId) {
            WriteRewardArray(w3, itemsId, d.RewardItems, capacity, L);
        });
        w2.Int32(static_cast<int32_t>(d.RewardItems.size()));  // _size
        w2.Int32(static_cast<int32_t>(d.RewardItems.size()));  // _version: one change per item added
    });
    w.Deferred([&](Writer& w2, int32_t id) {
        WriteUploadArray(w2, id, std::span<const UploadYoutubeData>(d.UploadYoutube), "UploadYoutubeData", L);
    });
    w.Deferred([&](Writer& w2, int32_t id) {
        WriteUploadArray(w2, id, std::span<const UploadTwitchData>(d.UploadTwitch), "UploadTwitchData", L);
    });
    w.Int32(d.UploadRedCard);
    w.Int32(d.UploadPollution);
    // Capacity is counted in UTF-16 units and is at least 16: a text of 5 units gives 16, one of
    // 40 gives 40. Only m_StringValue is read back.
    w.Deferred([&](Writer& w2, int32_t id) {
        w2.ClassRecord(id, L.stringBuilder);
        w2.Int32(INT32_MAX);                            // m_MaxCapacity
        w2.Int32(std::max(16, Utf16Length(d.sbTemp)));  // Capacity
        w2.SharedString(d.sbTemp);                      // m_StringValue
        w2.Int32(0);                                    // m_currentThread
    });
    w.DecimalValue(d.moneyPerTouch);
    w.DecimalValue(d.moneyPerSecond);
    w.DecimalValue(d.addMoneyPerTouch);
    w.DecimalValue(d.addMoneyPerSecond);
    w.DecimalValue(d.permanentMoneyPerSecond);
    w.Int32(d.viewerIncrease);
    WriteEnum(w, L.camera, ToInt(d.cameraPos));
    WriteEnum(w, L.chatScale, ToInt(d.chatScale));
    w.Int32(d.donationCount);
    w.Int32(d.useItemCount);
    w.Deferred([&](Writer& w2, int32_t id) {
        // Naming the span type makes T bool, which selects the Boolean branch.
        WritePrimitiveArray(w2, id, std::span<const bool>(d.IsAchievementComplete));
    });
    // The queued callbacks refer to `d` and L, so they run here while both are alive, and before
    // the end record.
    w.WriteDeferred();
    w.MessageEnd();
    return w.Take();
}

std::unique_ptr<UserData> DeserializeForClass(std::span<const uint8_t> bytes, platform::Preferences* store,
                                              const platform::NowSource& now, std::string* error) {
    // Returns null on a fault, with the reason in `error` if the caller passed one. Unlike the
    // record texts, empty input gets no special treatment and goes to the parser.
    try {
        std::string why;
        const auto graph = nrbf::Reader::Parse(bytes, {}, &why);
        if (!graph) RecordMapper::Bad(why);
        const Object* root = graph->Root();
        // The root must be a class record named UserData, with or without a namespace in front.
        if (root->kind != Object::Kind::Class ||
            !nrbf::TypeNameMatches(graph->ClassOf(*root).name, "UserData"))
            RecordMapper::Bad("not a UserData record");
        RecordMapper m(*graph);
        // Everything is read into a new object. If a member faults, unwinding destroys it, and no
        // half-read player gets out.
        auto d = std::make_unique<UserData>(store, now);
        // A member the record lacks keeps its default, so records of older layouts still load.
        auto get = [&](const char* name) { return m.Member(*root, name); };
        const Value* v;
        if ((v = get("nick"))) d->nick = m.String(v);
        if ((v = get("money"))) d->money = m.Dec(v);
        if ((v = get("jewel"))) d->jewel = m.Int32(v);
        if ((v = get("viewers"))) d->viewers = m.Int32(v);
        if ((v = get("broadcastlevel"))) d->broadcastlevel = m.Int32(v);
        if ((v = get("totalBroadcastTime"))) d->totalBroadcastTime = m.Time(v);
        if ((v = get("totalTouchCount"))) d->totalTouchCount = m.Int32(v);
        if ((v = get("renewalCount"))) d->renewalCount = m.Int32(v);
        if ((v = get("careerPoint"))) d->careerPoint = m.Int32(v);
        // The cast accepts whatever number the record holds; BringIntoRange replaces unknown ones
        // at the end. The other enumeration members work the same way.
        if ((v = get("costume"))) d->costume = static_cast<Costume>(m.Enum(v, "Costume"));
        // Needs no check for an absent member because Ints accepts a null pointer. A stored array
        // shorter than the field replaces only its front entries.
        m.Ints(get("Package"), d->Package);
        m.Ints(get("ShopItems"), d->ShopItems);
        m.Ints(get("ShopCostume"), d->ShopCostume);
        m.Ints(get("HobbyGrade"), d->HobbyGrade);
        m.Ints(get("HobbyProgress"), d->HobbyProgress);
        if ((v = get("TutorialStep"))) d->TutorialStep = m.Int32(v);
        if ((v = get("TutorialProcessable"))) d->TutorialProcessable = m.Bool(v);
        if ((v = get("MainMissionFirstStep"))) d->MainMissionFirstStep = m.Int32(v);
        if ((v = get("MainMission"))) d->MainMission = static_cast<MISSION>(m.Enum(v, "MISSION"));
        if ((v = get("MainMissionCur"))) d->MainMissionCur = m.Int32(v);
        if ((v = get("MainMissionMax"))) d->MainMissionMax = m.Int32(v);
        if ((v = get("MainMissionReward"))) d->MainMissionReward = static_cast<REWARD>(m.Enum(v, "REWARD"));
        if ((v = get("MainMissionRewardAmount"))) d->MainMissionRewardAmount = m.Dec(v);
        m.Ints(get("MissionLevel"), d->MissionLevel);
        m.Ints(get("MissionProgress"), d->MissionProgress);
        m.Ints(get("ManagerLevel"), d->ManagerLevel);
        m.Ints(get("Equipment"), d->Equipment);
        m.Ints(get("Interior"), d->Interior);
        m.Ints(get("Pet"), d->Pet);
        if ((v = get("DailyPackageCount"))) d->DailyPackageCount = m.Int32(v);
        if ((v = get("DailyPackageTime"))) d->DailyPackageTime = m.Time(v);
        // Pairs each member name with its field so that one loop can read all the flags.
        const std::pair<const char*, bool*> flags[] = {
            {"IsSFX", &d->IsSFX},
            {"IsBGM", &d->IsBGM},
            {"ISPush", &d->ISPush},
            {"IsBright", &d->IsBright},
            {"IsTutorial", &d->IsTutorial},
            {"IsSkipAds", &d->IsSkipAds},
            {"IsTouchDrag", &d->IsTouchDrag},
            {"IsBottomUIReverse", &d->IsBottomUIReverse},
            {"IsHighGraphic", &d->IsHighGraphic},
        };
        for (const auto& [name, field] : flags)
            if ((v = get(name))) *field = m.Bool(v);
        if ((v = get("FeverCount"))) d->FeverCount = m.Int32(v);
        // The check is required here: RewardList dereferences `v` at once, as TextBuilder does
        // further down.
        if ((v = get("RewardItems"))) m.RewardList(v, d->RewardItems);
        // The outer test covers an absent member, the inner one a null array. In both cases the
        // defaults stay.
        if ((v = get("UploadYoutube")))
            if (const Object* a = m.RecordArray(v, "UploadYoutubeData"))
                m.Uploads(*a, std::span<UploadYoutubeData>(d->UploadYoutube), "UploadYoutubeData");
        if ((v = get("UploadTwitch")))
            if (const Object* a = m.RecordArray(v, "UploadTwitchData"))
                m.Uploads(*a, std::span<UploadTwitchData>(d->UploadTwitch), "UploadTwitchData");
        if ((v = get("UploadRedCard"))) d->UploadRedCard = m.Int32(v);
        if ((v = get("UploadPollution"))) d->UploadPollution = m.Int32(v);
        if ((v = get("sbTemp"))) d->sbTemp = m.TextBuilder(v);
        if ((v = get("moneyPerTouch"))) d->moneyPerTouch = m.Dec(v);
        if ((v = get("moneyPerSecond"))) d->moneyPerSecond = m.Dec(v);
        if ((v = get("addMoneyPerTouch"))) d->addMoneyPerTouch = m.Dec(v);
        if ((v = get("addMoneyPerSecond"))) d->addMoneyPerSecond = m.Dec(v);
        if ((v = get("permanentMoneyPerSecond"))) d->permanentMoneyPerSecond = m.Dec(v);
        if ((v = get("viewerIncrease"))) d->viewerIncrease = m.Int32(v);
        if ((v = get("cameraPos"))) d->cameraPos = static_cast<Camera_Position>(m.Enum(v, "Camera_Position"));
        if ((v = get("chatScale"))) d->chatScale = static_cast<CHAT_SCALE>(m.Enum(v, "CHAT_SCALE"));
        if ((v = get("donationCount"))) d->donationCount = m.Int32(v);
        if ((v = get("useItemCount"))) d->useItemCount = m.Int32(v);
        // Entries past the stored ones keep their UserData defaults here, whereas GetStructData
        // resets them to false.
        if ((v = get("IsAchievementComplete")))
            if (const Object* a = m.PrimitiveArray(v, PrimitiveType::Boolean))
                m.Bools(*a, std::span<bool>(d->IsAchievementComplete));
        // Has to come after the last member is read, since it corrects the raw numbers stored
        // above. Upload states and reward kinds in the lists were already checked while they were
        // mapped.
        BringIntoRange(*d);
        return d;
    } catch (const RecordFault& f) {
        if (error) *error = f.reason;
    } catch (const std::bad_alloc&) {
        if (error) *error = "out of memory";
    }
    // Both handlers end up here, so each failed load is logged once; the reason itself goes only
    // to `error`.
    platform::Log(kLoadError);
    return nullptr;
}
