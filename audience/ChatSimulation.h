#pragma once
// The simulated viewer chat as a plain model: ten reusable lines counted in rows from the
// bottom, the weights of the line kinds, the wait before the next line (set by the audience and
// halved in a fever), the manager's tips, viewer questions, mission lines, reaction topics, the
// fever highlight wave and its fade. It draws nothing; ChattingManager mirrors it on screen.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "platform/DrawList.h"
#include "shell/ChatLines.h"

class ChatWorld;

enum class ChatType : int32_t { NONE = -1, Normal = 0, Tip = 1, Mission = 2 };

// One line of the pool (what a ChatObj shows).
struct ChatRow {
    int32_t line = 0;  // 0 = free; 1 = newest, 2 = the one above, ...
    std::string nick;
    platform::Color nickColor{};
    std::string msg;
    ChatType chatType = ChatType::Normal;
    float fill = 0;                 // the bar behind the line, 0..1
    platform::Color barColor{};     // its colour and alpha
    bool filling = false;           // the bar runs toward full
    uint32_t serial = 0;            // changes whenever the line is posted again
};

class ChatSimulation {
public:
    static constexpr int32_t kPoolSize = 10;
    static constexpr int32_t kSlots = 10;
    static constexpr float kRowSpacing = 115;
    static constexpr float kReactionSeconds = 30;

    // Slots of randomMsg.
    enum Slot : int32_t {
        kNormal = 0, kFever = 1, kEquip = 2, kPet = 3, kInterior = 4, kCostume = 5, kUseItem = 6,
        kTip = 7, kMission = 8, kCommunity = 9,
    };

    // The creation steps: colours, ten free lines, the starting weights, the mission weight when
    // no main mission is active, and the first wait. `lines` must outlive the model.
    ChatSimulation(ChatWorld& world, const ChatLines& lines);

    std::array<platform::Color, 6> nickColor;
    std::array<platform::Color, 3> bgColor;
    std::array<ChatRow, kPoolSize> chatObjList;
    float chatSpeed = 1;
    float ChatAvg = 0;
    int32_t ChatCount = 0;
    std::array<int32_t, kSlots> randomMsg{};
    float equipTime = 0, petTime = 0, interiorTime = 0, costumeTime = 0, useItemTime = 0;
    float wiatCreatorTime = 10;
    float wiatCommunityTime = 5;
    bool isUpdate = false;
    float donationLimitedTime = 0;
    bool isProgress = false;
    int32_t progressIdx = -1;
    // Lines posted since creation (a statistic for the simulation).
    int64_t postedLines = 0;

    // The base wait in seconds for n viewers (before the fever halves it).
    static float BaseWait(int32_t n);
    void CalculationChattingSpeed();
    // The per-frame step; nothing happens while isUpdate is false.
    void Update(float dt);
    // The running highlight: the fever wave, its fade and the bars filling up. Runs every frame,
    // whether or not the chat is on.
    void Animate(float dt);

    void SendChatting(const std::string& _ment);
    void SendChatting(const std::string& _nick, const std::string& _ment);
    void SendChattingMission(const std::string& _nick, const std::string& _ment);
    std::string Get_RandomNick();
    void ClearChatting();

    void UpdateFeverTime();
    void DeActiveFeverTime();
    void UpdateEquipmentTime();
    void UpdatePetTime();
    void UpdateInteriorTime();
    void UpdateCostumeTime();
    void UpdateUseItemTime();
    void UpdateMissionTime();
    void UpdateCommunityTime();

    // Where a line with this row sits under the chat (free lines are parked below).
    static float RowY(int32_t line) { return line >= 1 ? (static_cast<float>(line) - 1) * kRowSpacing : -1000; }
    // The pool index of the newest line, or -1.
    int32_t NewestIndex() const;
    // True while the fever wave or its fade is running.
    bool HighlightRunning() const { return !waves_.empty() || fadeAlpha_ > 0; }

private:
    struct Wave {
        int32_t at = 0;        // pool index the walk stands on
        float wait = 0;        // seconds before the next step
        bool last = false;     // one more frame, then the walk ends
    };

    // The topic timers of slots kEquip to kUseItem, in slot order.
    std::array<float*, 5> ReactionTimers();
    // A purchase or a snack: its topic comes up often for kReactionSeconds.
    void StartReaction(Slot slot);
    void PostLine();
    // A scripted line in the first free row (the list moves up first), nick, colour and text
    // set; null (index -1) when no row is free.
    ChatRow* ScriptedRow(const std::string& _nick, const std::string& _ment, int32_t& index);
    void ShiftUp();
    // First free pool index (row 0 or at least `from`), or -1.
    int32_t FreeIndex(int32_t from) const;
    void SetNormalLook(int32_t index);
    static void SetFullBarLook(ChatRow& row, ChatType type, platform::Color color);
    void TableLine(int32_t index, int32_t kind);
    void TipLine(int32_t index);
    void QuestionLine(int32_t index);
    void MissionLine(int32_t index);
    void StartProgressBar(ChatRow& row, float startValue);
    void StartWave();
    // One wave's walk until it must wait; false when the walk has ended.
    bool Walk(Wave& wave);
    const std::string& Pick(const std::vector<ChatLine>& list);
    const std::vector<ChatLine>& ListOfSlot(int32_t slot) const;

    ChatWorld& world_;
    const ChatLines& lines_;
    std::vector<Wave> waves_;
    float fadeAlpha_ = 0;  // > 0 while the fade after a fever runs
    uint32_t serial_ = 0;
};
