/*
 * Turns a player's store into JSON, guided by a table that gives each key its encoding. DumpStore
 * walks the game's keys in enum order, and Decoded picks the reader: GetInt for the integer kinds,
 * GetText and mostly a parser for the rest. The decoders finish parsing before they write, so a
 * bad value becomes one Undecodable object and never a half-written array. EncodingOf and
 * StoredKeyNamed also let other code check a key's name and kind before it writes to a store.
 */
#include "tools/StoreDump.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/Decimal.h"
#include "core/StructData.h"
#include "core/UserData.h"
#include "platform/DateTime.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "tools/JsonWriter.h"
#include "tools/StrictInt.h"

namespace {

// Writes exactly one JSON value on each path, so it can directly follow a Key call.
void Raw(const platform::Preferences& store, std::string_view key, JsonWriter& json) {
    if (auto i = store.GetInt(key)) {
        json.Int(*i);
    } else if (auto t = store.GetText(key)) {
        json.String(*t);
    } else {
        json.Null();  // a value the store cannot read as either (not written by the game)
    }
}

// Writes the whole value for the key. A caller must not have written anything for that key yet and
// has to return at once, which is why the decoders return this call.
void Undecodable(const platform::Preferences& store, std::string_view key, std::string_view why,
                 JsonWriter& json) {
    json.BeginObject();
    json.Key("raw");
    Raw(store, key, json);
    json.Key("error");
    json.String(why);
    json.EndObject();
}

// The game's own reader decides whether a record text is valid; its log line is replaced by the
// error written into the dump.
template <typename Load>
bool Quietly(Load&& load) {
    // The capture is a local object, so it lasts for the whole load and ends on return.
    platform::LogCapture quiet;
    return load();
}

// The two overloads let UploadRecords be one template for both record types. Members are listed by
// hand, so a field added to the struct shows in the dump only once it is added here.
void Upload(const UploadYoutubeData& u, JsonWriter& json) {
    json.BeginObject();
    json.Key("strTitle");
    json.String(u.strTitle);
    json.Key("nHits");
    json.Int(u.nHits);
    json.Key("nRewardHits");
    json.Int(u.nRewardHits);
    json.Key("strRegistrationDate");
    json.String(u.strRegistrationDate);
    json.Key("nTime");
    json.Int(u.nTime);
    json.Key("nState");
    json.Int(u.nState);
    json.EndObject();
}

void Upload(const UploadTwitchData& u, JsonWriter& json) {
    json.BeginObject();
    json.Key("strTitle");
    json.String(u.strTitle);
    json.Key("nHits");
    json.Int(u.nHits);
    json.Key("nRewardHits");
    json.Int(u.nRewardHits);
    json.Key("strCategory");
    json.String(u.strCategory);
    json.Key("strRegistrationDate");
    json.String(u.strRegistrationDate);
    json.Key("nLikeIt");
    json.Int(u.nLikeIt);
    json.Key("nComment");
    json.Int(u.nComment);
    json.Key("nState");
    json.Int(u.nState);
    json.EndObject();
}

// Arrays are shown as the game reads them: as many entries as the game keeps, stored entries
// beyond that dropped and missing ones at their defaults.
template <typename T>
void UploadRecords(const platform::Preferences& store, std::string_view key, const std::string& text,
                   const char* className, JsonWriter& json) {
    std::array<T, kUploadSlots> records{};
    if (!Quietly([&] { return GetStructData(std::span<T>(records), text); }))
        return Undecodable(store, key, std::string("not an array of ") + className, json);
    json.BeginArray();
    for (const T& r : records) Upload(r, json);
    json.EndArray();
}

void BoolRecords(const platform::Preferences& store, std::string_view key, const std::string& text,
                 JsonWriter& json) {
    // A std::array is used because std::vector<bool> packs its bits and cannot be viewed as a span
    // of bool.
    std::array<bool, kAchievementCount> flags{};
    if (!Quietly([&] { return GetStructData(std::span<bool>(flags), text); }))
        return Undecodable(store, key, "not an array of bool", json);
    json.BeginArray(true);
    for (bool f : flags) json.Bool(f);
    json.EndArray();
}

void RewardRecords(const platform::Preferences& store, std::string_view key, const std::string& text,
                   JsonWriter& json) {
    // Rewards have no fixed number of slots, so they load into a vector instead of a fixed array.
    std::vector<RewardItem> items;
    if (!Quietly([&] { return GetStructData(items, text); }))
        return Undecodable(store, key, "not an array of RewardItem", json);
    json.BeginArray();
    for (const RewardItem& r : items) {
        json.BeginObject();
        json.Key("reward");
        json.Int(ToInt(r.reward));
        json.Key("amount");
        // The amount goes out as a text, since many JSON readers turn numbers into doubles and
        // would lose digits of a large Decimal.
        json.String(r.amount.ToString());
        json.Key("msg");
        json.String(r.msg);
        json.EndObject();
    }
    json.EndArray();
}

// Splits at commas and takes each part with StrictInt. An empty text is an empty list, but an
// empty part is no integer: '3,-5' gives 3 and -5, while '3,,5' and '3,5,' are refused as a whole.
void IntList(const platform::Preferences& store, std::string_view key, std::string_view text,
             JsonWriter& json) {
    std::vector<int32_t> values;
    if (!text.empty()) {
        size_t start = 0;
        while (true) {
            // For '10,20' the first comma is at 2, which gives '10' and moves start to 3. No comma
            // follows, so substr runs to the end, gives '20', and the loop stops.
            const size_t comma = text.find(',', start);
            const auto part =
                text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
            const auto v = StrictInt(part);
            if (!v) return Undecodable(store, key, "not a list of integers", json);
            values.push_back(*v);
            if (comma == std::string_view::npos) break;
            start = comma + 1;
        }
    }
    json.BeginArray(true);
    for (int32_t v : values) json.Int(v);
    json.EndArray();
}

// Splits first by how the value is stored, then by its encoding. DumpStore has already tested that
// the key exists, so a getter that gives nothing here points to a value of the other kind.
void Decoded(const platform::Preferences& store, Datas key, JsonWriter& json) {
    const char* name = DatasName(key);
    const KeyEncoding e = EncodingOf(key);
    if (IsIntEncoding(e)) {
        const auto v = store.GetInt(name);
        if (!v) return Undecodable(store, name, "expected an integer", json);
        if (e == KeyEncoding::Bool) {
            // Any positive integer shows as true; zero and negative numbers show as false.
            json.Bool(*v > 0);
        } else {
            json.Int(*v);
        }
        return;
    }
    const auto text = store.GetText(name);
    if (!text) return Undecodable(store, name, "expected a text", json);
    // The kinds handled here each treat an empty text in their own way: it is a valid Text and an
    // empty IntList, while Decimal and DateTime leave it to their parsers. The record kinds fall
    // through to the shared test below.
    switch (e) {
        case KeyEncoding::Decimal: {
            const auto d = Decimal::TryParse(*text);
            if (!d) return Undecodable(store, name, "not a decimal", json);
            json.String(d->ToString());
            return;
        }
        case KeyEncoding::DateTime: {
            const auto t = DateTime::FromText(*text);
            if (!t) return Undecodable(store, name, "not a date-time", json);
            json.String(t->ToText());
            return;
        }
        case KeyEncoding::Text:
            json.String(*text);
            return;
        case KeyEncoding::IntList:
            return IntList(store, name, *text, json);
        default:
            break;
    }
    // An empty record text is an empty (or missing) array.
    if (text->empty()) {
        json.BeginArray();
        json.EndArray();
        return;
    }
    switch (e) {
        case KeyEncoding::YoutubeRecords:
            return UploadRecords<UploadYoutubeData>(store, name, *text, "UploadYoutubeData", json);
        case KeyEncoding::TwitchRecords:
            return UploadRecords<UploadTwitchData>(store, name, *text, "UploadTwitchData", json);
        case KeyEncoding::RewardRecords:
            return RewardRecords(store, name, *text, json);
        case KeyEncoding::BoolRecords:
            return BoolRecords(store, name, *text, json);
        default:
            // Reached by an encoding that has no reader here. Writing null still gives the key a
            // value, which keeps the JSON well formed.
            json.Null();
            return;
    }
}

}  // namespace

// Ties each key to its encoding for both the dump and the checks on a key. A key not listed counts
// as Int, so a new key stored as a text must be added here; otherwise its dump entry is an error
// and only integers are accepted for it.
KeyEncoding EncodingOf(Datas key) {
    using E = KeyEncoding;
    switch (key) {
        case Datas::MONEY:
        case Datas::PERMANENT_SECOND_GOLD:
        case Datas::MAINMISSION_REWARD_AMOUNT:
            return E::Decimal;
        case Datas::TIME:
        case Datas::DAILY_TIME:
        case Datas::APP_EXIT_TIME:
            return E::DateTime;
        case Datas::NICK_NAME:
            return E::Text;
        case Datas::PACKAGE:
        case Datas::SHOPITEMS:
        case Datas::SHOPCOSTUME:
        case Datas::HOBBY_GRADE:
        case Datas::HOBBY_PROGRESS:
        case Datas::MISSION_LEVEL:
        case Datas::MISSION_PROGRESS:
        case Datas::MANAGER:
        case Datas::EQUIPMENT:
        case Datas::INTERIOR:
        case Datas::PET:
            return E::IntList;
        case Datas::UPLOAD_YOUTUBE:
            return E::YoutubeRecords;
        case Datas::UPLOAD_TWITCH:
            return E::TwitchRecords;
        case Datas::REWARD_ITEMS:
            return E::RewardRecords;
        case Datas::ACHIEVEMENT_COMPLETE:
            return E::BoolRecords;
        case Datas::OPTION_SFX:
        case Datas::OPTION_BGM:
        case Datas::OPTION_PUSH:
        case Datas::OPTION_BRIGHT:
        case Datas::TUTORIAL_COMPLETE:
        case Datas::SKIP_ADS:
        case Datas::TOUCH_DRAG:
        case Datas::BOTTOM_UI_REVERSE:
        case Datas::GRAPHIC:
            return E::Bool;
        // These are left out of the dump's key list and StoredKeyNamed does not find them, so a
        // store that holds one of these names shows it under "other".
        case Datas::NONE:
        case Datas::RP:
        case Datas::HAIRCOSTUME:
        case Datas::BODYCOSTUME:
        case Datas::INTERIOR_PURCHASE:
        case Datas::EQUIPMENT_PURCHASE:
        case Datas::END:
            return E::NotStored;
        default:
            return E::Int;
    }
}

bool IsIntEncoding(KeyEncoding e) {
    return e == KeyEncoding::Int || e == KeyEncoding::Bool;
}

// Walks the same enum range as DumpStore, MONEY to APP_EXIT_TIME. A key placed outside that range
// would be neither found by name nor decoded in a dump. END can mean not found because it is
// itself NotStored.
Datas StoredKeyNamed(std::string_view name) {
    for (int32_t d = ToInt(Datas::MONEY); d <= ToInt(Datas::APP_EXIT_TIME); ++d) {
        const auto key = static_cast<Datas>(d);
        if (EncodingOf(key) != KeyEncoding::NotStored && name == DatasName(key)) return key;
    }
    return Datas::END;
}

void DumpStore(const platform::Preferences& store, JsonWriter& json) {
    // Names are collected during the walk and written afterwards, because the JSON is written in
    // sequence and the "keys" object has to be closed first.
    std::vector<std::string> missing;
    json.Key("keys");
    json.BeginObject();
    for (int32_t d = ToInt(Datas::MONEY); d <= ToInt(Datas::APP_EXIT_TIME); ++d) {
        const auto key = static_cast<Datas>(d);
        if (EncodingOf(key) == KeyEncoding::NotStored) continue;
        if (!store.HasKey(DatasName(key))) {
            missing.emplace_back(DatasName(key));
            continue;
        }
        json.Key(DatasName(key));
        Decoded(store, key, json);
    }
    json.EndObject();

    json.Key("missing");
    json.BeginArray(true);
    for (const std::string& name : missing) json.String(name);
    json.EndArray();

    json.Key("other");
    json.BeginObject();
    for (const std::string& name : store.Keys()) {
        // Skips exactly the names the first walk handled, so a key in the store appears under
        // "keys" or "other" but not both.
        if (StoredKeyNamed(name) != Datas::END) continue;
        json.Key(name);
        Raw(store, name, json);
    }
    json.EndObject();
}
