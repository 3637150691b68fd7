#pragma once
// The saved-data store decoded key by key, for `streamer-tool save dump`.
#include <string_view>

#include "core/Enums.h"

namespace platform {
class Preferences;
}
class JsonWriter;

// How a key's value is encoded in the store. NotStored for keys the game never writes.
enum class KeyEncoding {
    NotStored,
    Int,
    Bool,
    Decimal,
    DateTime,
    Text,
    IntList,
    YoutubeRecords,
    TwitchRecords,
    RewardRecords,
    BoolRecords
};

KeyEncoding EncodingOf(Datas key);
// Whether the store keeps this encoding as an integer (else as a text).
bool IsIntEncoding(KeyEncoding e);
// The stored key called name; Datas::END when no key the game stores has that name.
Datas StoredKeyNamed(std::string_view name);

// Writes three members into the object being written: "keys" (every stored key of the game, in
// key order, decoded; a value that cannot be decoded as its key's encoding is written as
// {"raw": stored value, "error": why}), "missing" (the game's keys that are absent) and "other"
// (keys the game does not use, raw).
void DumpStore(const platform::Preferences& store, JsonWriter& json);
