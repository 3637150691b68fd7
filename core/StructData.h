#pragma once
// Record texts of the saved-data store and the cloud record of the whole player:
// [MS-NRBF] binary serialization, Base64-encoded for the store.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/RewardItem.h"
#include "core/UploadData.h"

namespace platform {
class Preferences;
class NowSource;
}  // namespace platform
class UserData;

// The library name written into library records. Readers match classes by type name and accept
// any library name.
const std::string& RecordLibraryName();
void SetRecordLibraryName(std::string name);

// Base64 text of the zero-padded working buffer (>= 256 bytes, doubling) holding one array as root.
// An empty span still encodes an empty array; callers that store "" for a missing list do so themselves.
std::string SetStructData(std::span<const UploadYoutubeData> data);
std::string SetStructData(std::span<const UploadTwitchData> data);
std::string SetStructData(std::span<const RewardItem> data);
std::string SetStructData(std::span<const bool> data);

// Array form: entries [0, stored) are replaced from the text, the rest are reset to defaults,
// stored entries beyond data.size() are ignored. Empty text leaves data unchanged and returns true.
// On any fault logs "erorr load struct data", leaves data unchanged and returns false.
bool GetStructData(std::span<UploadYoutubeData> data, std::string_view prefsData);
bool GetStructData(std::span<UploadTwitchData> data, std::string_view prefsData);
bool GetStructData(std::span<bool> data, std::string_view prefsData);
// List form: the decoded records are appended in stored order.
bool GetStructData(std::vector<RewardItem>& data, std::string_view prefsData);

// The cloud record: the whole UserData as the root object, exact bytes, no padding.
std::vector<uint8_t> SerializeForClass(const UserData& data);
// Reads a cloud record into a new UserData bound to the given store and clock. Returns null (and
// sets *error when given) for anything that is not a well-formed UserData record. Values that
// would index outside the game's tables are brought into range; short arrays keep their stored
// entries and default the rest.
std::unique_ptr<UserData> DeserializeForClass(std::span<const uint8_t> bytes, platform::Preferences* store,
                                              const platform::NowSource& now, std::string* error = nullptr);
