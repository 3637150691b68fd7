#pragma once
// The simulated chat's line lists, filled from the word table's chat rows. Each row holds the
// line in the three languages, indexed by the language number (0 Korean, 1 English, 2 Japanese),
// in table order. The chat reads them; nothing else writes them.
#include <array>
#include <string>
#include <string_view>
#include <vector>

using ChatLine = std::array<std::string, 3>;

struct ChatLines {
    std::vector<ChatLine> viewerNick;            // "CHAT_NICKNAME"
    std::vector<ChatLine> ViewerMsg;             // "CHAT_NORMAL"
    std::vector<ChatLine> FeverMsg;              // "CHAT_FEVER"
    std::vector<ChatLine> EquipmentMsg;          // "CHAT_EQUIPMENT"
    std::vector<ChatLine> PetMsg;                // "CHAT_PET"
    std::vector<ChatLine> InteriorMsg;           // "CHAT_INTERIOR"
    std::vector<ChatLine> CostumeMsg;            // "CHAT_COSTUME"
    std::vector<ChatLine> UseItemMsg;            // "CHAT_USE_ITEM"
    std::vector<ChatLine> CreatorMsg;            // "CHAT_TIP": the manager's tips
    std::vector<ChatLine> MissionMsg;            // "CHAT_MISSION": row i announces mission kind i
    std::vector<ChatLine> MissionMentMsg;        // "CHAT_MISSION_MENT": the streamer's two replies
    std::vector<ChatLine> CommunicationMsg;      // "CHAT_COMMUNITY": viewer questions
    std::vector<ChatLine> CommunicationMentMsg;  // "CHAT_COMMUNITY_MENT": row i answers question i

    // The list that rows with this key go to; nullptr for a key that is no chat key.
    std::vector<ChatLine>* ListForKey(std::string_view key);

    void Clear();
};
