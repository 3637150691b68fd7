/*
 * Ties the chat keys of the word table to their lists and empties those lists before a new read.
 */
#include "shell/ChatLines.h"

// Keys must match whole and in case, so "CHAT_COMMUNITY" does not catch "CHAT_COMMUNITY_MENT". The
// pointer leads into this object and is good only as long as it lives.
std::vector<ChatLine>* ChatLines::ListForKey(std::string_view key) {
    if (key == "CHAT_NICKNAME") return &viewerNick;
    if (key == "CHAT_NORMAL") return &ViewerMsg;
    if (key == "CHAT_FEVER") return &FeverMsg;
    if (key == "CHAT_EQUIPMENT") return &EquipmentMsg;
    if (key == "CHAT_PET") return &PetMsg;
    if (key == "CHAT_INTERIOR") return &InteriorMsg;
    if (key == "CHAT_COSTUME") return &CostumeMsg;
    if (key == "CHAT_USE_ITEM") return &UseItemMsg;
    if (key == "CHAT_TIP") return &CreatorMsg;
    if (key == "CHAT_MISSION") return &MissionMsg;
    if (key == "CHAT_MISSION_MENT") return &MissionMentMsg;
    if (key == "CHAT_COMMUNITY") return &CommunicationMsg;
    if (key == "CHAT_COMMUNITY_MENT") return &CommunicationMentMsg;
    return nullptr;
}

void ChatLines::Clear() {
    // A list added to the struct belongs here too, or a second read of the table would append its
    // rows again.
    for (auto* list : {&viewerNick, &ViewerMsg, &FeverMsg, &EquipmentMsg, &PetMsg, &InteriorMsg, &CostumeMsg,
                       &UseItemMsg, &CreatorMsg, &MissionMsg, &MissionMentMsg, &CommunicationMsg,
                       &CommunicationMentMsg}) {
        list->clear();
    }
}
