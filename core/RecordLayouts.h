#pragma once
// Class metadata of the game's records as we write them: the upload slots, rewards, the five
// enumerations (records with one int32 `value__`), the generic reward list, the text builder and
// the whole player record.
#include <cstdint>
#include <string>

#include "core/NrbfLayout.h"

class RecordLayouts {
public:
    static constexpr char kListName[] = "System.Collections.Generic.List`1";
    static constexpr char kStringBuilderName[] = "System.Text.StringBuilder";

    // `libraryId`: the id the stream gave the library record of the game's library, whose name
    // (`libraryName`) also qualifies the list's type argument.
    RecordLayouts(int32_t libraryId, const std::string& libraryName);

    nrbf::ClassLayout UserDataLayout() const;

    int32_t lib;
    nrbf::ClassLayout reward, costume, mission, camera, chatScale;
    nrbf::ClassLayout rewardItem, youtube, twitch, list, stringBuilder;
};
