/*
 * Simulates the viewers' chat as a fixed pool of rows and leaves drawing to others. Update counts
 * down to the next line, and PostLine then draws a new wait, moves the rows up, recycles one and
 * picks its topic from the weights in randomMsg. Game events raise a topic's weight, and timers or
 * the posted line itself bring it back to zero. Scripted lines enter the same pool without a topic
 * draw. During a fever, waves fill the bars of normal rows, and Animate moves waves, fills and the
 * final fade. Randomness, game state and the streamer's replies go through ChatWorld.
 */
#include "audience/ChatSimulation.h"

#include <algorithm>

#include "audience/ChatWorld.h"

namespace {

// Topic weights are relative to the 100 that the constructor gives ordinary lines.
constexpr int32_t kReactionWeight = 200;
constexpr int32_t kTipWeight = 50;
constexpr int32_t kQuestionWeight = 30;
constexpr float kWaveStep = 0.05f;
// Viewers above this make the streamer too busy to answer questions.
constexpr int32_t kAnswerViewerLimit = 1'000'000;

// One reply by the streamer. kAnswers is indexed by the question's row, so its order has to follow
// CommunicationMsg.
struct Answer {
    Animations ani;
    Emotions emotion;
    int32_t balloonType;
};
// The streamer's gesture and balloon for question rows 0..5 (balloon types 0, 2, 4 = Type1, 3, 5).
constexpr Answer kAnswers[] = {
    {Animations::Neck_Stretching, Emotions::NONE, 0}, {Animations::Talking_1, Emotions::NONE, 0},
    {Animations::Waving_Gesture, Emotions::Smile1, 2}, {Animations::Angry, Emotions::NONE, 4},
    {Animations::Dismissing, Emotions::NONE, 4},      {Animations::Whatever_Gesture, Emotions::NONE, 2},
};
constexpr int32_t kMissionBalloon = 2;  // Type3

// Indexed by the clamped language number, in the same order as the texts of a ChatLine.
const char* const kTipNick[3] = {"매니저", "Manager", "マネージャー"};

}  // namespace

// The world is queried during construction, so it must already be able to report viewers, fever
// and mission.
ChatSimulation::ChatSimulation(ChatWorld& world, const ChatLines& lines) : world_(world), lines_(lines) {
    nickColor = {{{159, 237, 121, 255},
                  {121, 214, 237, 255},
                  {237, 175, 121, 255},
                  {197, 20, 20, 255},
                  {186, 121, 237, 255},
                  {95, 64, 245, 255}}};
    bgColor = {{{219, 1, 76, 255}, {255, 100, 0, 255}, {38, 193, 226, 255}}};
    for (ChatRow& row : chatObjList) row = ChatRow{};
    randomMsg.fill(0);
    randomMsg[kNormal] = 100;
    randomMsg[kTip] = 10;
    if (world_.MainMission() == MISSION::NONE) UpdateMissionTime();
    // Update counts down only a wait above zero, so the first one is drawn here.
    CalculationChattingSpeed();
}

// Base seconds between lines for n viewers. A band subtracts a share of n over its upper bound: 5
// viewers give 20 - 15 * 5 / 10 = 12.5 s. Above 2,000,000 the wait stays at 0.25 s.
float ChatSimulation::BaseWait(int32_t n) {
    const float f = static_cast<float>(n);
    if (n <= 10) return 20.0f - 15.0f * f / 10.0f;
    if (n <= 1'000) return 15.0f - 10.0f * f / 1'000.0f;
    if (n <= 10'000) return 10.0f - 5.0f * f / 10'000.0f;
    if (n <= 100'000) return 5.0f - 2.0f * f / 100'000.0f;
    if (n <= 300'000) return 2.0f - 1.0f * f / 300'000.0f;
    if (n <= 500'000) return 1.0f - 0.6f * f / 500'000.0f;
    if (n <= 1'000'000) return 0.6f - 0.4f * f / 1'000'000.0f;
    if (n <= 2'000'000) return 0.4f - 0.25f * f / 2'000'000.0f;
    return 0.25f;
}

void ChatSimulation::CalculationChattingSpeed() {
    float b = BaseWait(world_.ViewerTotal());
    // A fever halves the base wait, for example from 10 s to 5 s.
    if (world_.IsFeverOn()) b = b + b * -0.5f;
    float w;
    // An average of 0 marks a fresh start, which the fever calls use to forget the earlier pace.
    if (ChatAvg == 0 || ChatAvg == b) {
        w = b * world_.Range(0.1f, 1.5f);
        ChatAvg = w;
        ChatCount = 1;
    } else {
        // The weights pull the average back towards b. With b = 10 and an average of 8, the long
        // range gets 70 against 40 for the short one; above b it is the other way round.
        const int32_t weights[2] = {ChatAvg < b ? 40 : 70, ChatAvg < b ? 70 : 40};
        const int32_t slot = world_.Weighted(weights);
        const float r = slot == 0 ? world_.Range(0.1f, 1.0f) : world_.Range(1.0f, 1.5f);
        w = b * r;
        // Running mean over the waits drawn so far: an average of 8 over 3 waits and a new one of
        // 12 give (12 + 24) / 4 = 9.
        ChatAvg = (w + ChatAvg * static_cast<float>(ChatCount)) / static_cast<float>(ChatCount + 1);
        ++ChatCount;
    }
    // A call in the middle of a wait can shorten it but not lengthen it: with 12 s left and w = 4
    // the next line comes in 4 s, with 2 s left it stays at 2.
    if (chatSpeed <= 0 || chatSpeed > w) chatSpeed = w;
}

void ChatSimulation::Update(float dt) {
    if (!isUpdate) return;
    if (chatSpeed > 0) {
        chatSpeed -= dt;
        if (donationLimitedTime > 0) donationLimitedTime -= dt;
        // This cooldown runs only while tips have a weight. TipLine sets that to 0, so the 10 s
        // begin once the weight is restored; questions work the same way.
        if (wiatCreatorTime > 0 && randomMsg[kTip] >= 1) wiatCreatorTime -= dt;
        if (wiatCommunityTime > 0 && randomMsg[kCommunity] >= 1) wiatCommunityTime -= dt;
        if (chatSpeed <= 0) PostLine();
    }
    // The array order has to match the slots from kEquip on, because the index also selects the
    // weight to clear.
    const auto timers = ReactionTimers();
    for (size_t i = 0; i < timers.size(); ++i) {
        float& t = *timers[i];
        if (t <= 0) continue;
        t -= dt;
        if (t <= 0) randomMsg[kEquip + i] = 0;
    }
}

// ---------------------------------------------------------------- posting

void ChatSimulation::ShiftUp() {
    for (ChatRow& row : chatObjList)
        if (row.line >= 1) ++row.line;
}

// Returns the first match in pool order, which need not be the highest line. A row at or beyond
// from counts as reusable; -1 means there is none.
int32_t ChatSimulation::FreeIndex(int32_t from) const {
    for (int32_t i = 0; i < kPoolSize; ++i) {
        const int32_t line = chatObjList[i].line;
        if (line == 0 || line >= from) return i;
    }
    return -1;
}

int32_t ChatSimulation::NewestIndex() const {
    for (int32_t i = 0; i < kPoolSize; ++i)
        if (chatObjList[i].line == 1) return i;
    return -1;
}

// The result refers to the list's own text or to a shared empty string, so an empty list yields an
// empty line.
const std::string& ChatSimulation::Pick(const std::vector<ChatLine>& list) {
    static const std::string empty;
    if (list.empty()) return empty;
    const int32_t i = std::clamp(world_.Index(static_cast<int32_t>(list.size())), 0,
                                 static_cast<int32_t>(list.size()) - 1);
    return list[static_cast<size_t>(i)][static_cast<size_t>(std::clamp(world_.Language(), 0, 2))];
}

// Tip, question and mission slots fall to the default, so a draw that is still on cooldown becomes
// an ordinary viewer line.
const std::vector<ChatLine>& ChatSimulation::ListOfSlot(int32_t slot) const {
    switch (slot) {
        case kFever: return lines_.FeverMsg;
        case kEquip: return lines_.EquipmentMsg;
        case kPet: return lines_.PetMsg;
        case kInterior: return lines_.InteriorMsg;
        case kCostume: return lines_.CostumeMsg;
        case kUseItem: return lines_.UseItemMsg;
        default: return lines_.ViewerMsg;
    }
}

void ChatSimulation::PostLine() {
    // Runs first because the wait has just run out; without a new one, Update would post no more
    // lines.
    CalculationChattingSpeed();
    ShiftUp();
    const int32_t index = FreeIndex(11);
    if (index < 0) return;
    ChatRow& row = chatObjList[index];
    // Checked before the row is overwritten: recycling an old tip is what lets the next tip be
    // drawn.
    if (row.line >= 7 && row.chatType == ChatType::Tip) randomMsg[kTip] = kTipWeight;
    row.line = 1;
    // ChatObj reloads its texts when the serial changes, so a reused row needs a new one.
    row.serial = ++serial_;
    row.nick = Get_RandomNick();
    row.nickColor = nickColor[static_cast<size_t>(std::clamp(world_.Index(6), 0, 5))];
    ++postedLines;
    const int32_t kind = world_.PickKind(randomMsg);
    if (kind == kCommunity && wiatCommunityTime <= 0) {
        QuestionLine(index);
    } else if (kind == kMission && world_.MainMission() == MISSION::NONE) {
        MissionLine(index);
    } else if (kind == kTip && wiatCreatorTime <= 0) {
        TipLine(index);
    } else {
        TableLine(index, kind);
    }
}

void ChatSimulation::SetFullBarLook(ChatRow& row, ChatType type, platform::Color color) {
    // Tips and missions stand out with a full bar of their own colour; no progress runs on them.
    row.chatType = type;
    row.barColor = color;
    row.fill = 1;
    row.filling = false;
}

void ChatSimulation::SetNormalLook(int32_t index) {
    ChatRow& row = chatObjList[index];
    row.chatType = ChatType::Normal;
    row.barColor = bgColor[0];
    row.fill = 0;
    row.filling = false;
    if (!isProgress) return;
    if (progressIdx < 0 || index == progressIdx) {
        row.fill = 1;
    } else {
        StartProgressBar(row, chatObjList[progressIdx].fill);
    }
}

void ChatSimulation::TableLine(int32_t index, int32_t kind) {
    SetNormalLook(index);
    ChatRow& row = chatObjList[index];
    row.msg = Pick(ListOfSlot(kind));
    // The donation receives the nickname and text, so both have to be set by now.
    if (donationLimitedTime <= 0) world_.CalculationDonation(row.nick, row.msg);
}

void ChatSimulation::TipLine(int32_t index) {
    // At weight 0 no further tip is drawn until PostLine recycles this row or ClearChatting
    // restores the weight.
    randomMsg[kTip] = 0;
    ChatRow& row = chatObjList[index];
    SetFullBarLook(row, ChatType::Tip, bgColor[1]);
    // Replaces the random viewer nickname that PostLine has already put in.
    row.nick = kTipNick[std::clamp(world_.Language(), 0, 2)];
    row.msg = Pick(lines_.CreatorMsg);
    wiatCreatorTime = 10;
}

void ChatSimulation::QuestionLine(int32_t index) {
    SetNormalLook(index);
    ChatRow& row = chatObjList[index];
    const auto& questions = lines_.CommunicationMsg;
    if (!questions.empty()) {
        const int32_t q =
            std::clamp(world_.Index(static_cast<int32_t>(questions.size())), 0, static_cast<int32_t>(questions.size()) - 1);
        const size_t lang = static_cast<size_t>(std::clamp(world_.Language(), 0, 2));
        row.msg = questions[static_cast<size_t>(q)][lang];
        const auto& answers = lines_.CommunicationMentMsg;
        // The streamer replies only outside a fever and up to the viewer limit. The check on q
        // keeps it inside the six entries of kAnswers, and the answer shares the question's row
        // number.
        if (world_.Viewers() <= kAnswerViewerLimit && !world_.IsFeverOn() && q < 6 &&
            static_cast<size_t>(q) < answers.size()) {
            const Answer& a = kAnswers[q];
            world_.Answer(a.ani, a.emotion, a.balloonType, answers[static_cast<size_t>(q)][lang], 1);
        }
    }
    // Set even when the list is empty, so the topic rests until UpdateCommunityTime raises its
    // weight again.
    wiatCommunityTime = 5;
    randomMsg[kCommunity] = 0;
}

void ChatSimulation::MissionLine(int32_t index) {
    randomMsg[kMission] = 0;
    ChatRow& row = chatObjList[index];
    SetFullBarLook(row, ChatType::Mission, bgColor[2]);
    const MISSION kind = world_.ChooseMainMission();
    const int32_t k = ToInt(kind);
    const size_t lang = static_cast<size_t>(std::clamp(world_.Language(), 0, 2));
    // A mission number outside the table gives an empty text instead of reading past its end.
    row.msg = k >= 0 && static_cast<size_t>(k) < lines_.MissionMsg.size() ? lines_.MissionMsg[static_cast<size_t>(k)][lang]
                                                                           : std::string();
    // With no mission chosen, the row keeps its look but the streamer says nothing and the world
    // is not told.
    if (kind == MISSION::NONE) return;
    if (!world_.IsFeverOn() && !lines_.MissionMentMsg.empty()) {
        // Picks from the first two texts at most; the emptiness check above keeps n at 1 or more,
        // which the clamp needs.
        const int32_t n = std::min<int32_t>(2, static_cast<int32_t>(lines_.MissionMentMsg.size()));
        const int32_t pick = std::clamp(world_.Index(n), 0, n - 1);
        world_.Answer(Animations::Clapping, Emotions::NONE, kMissionBalloon,
                      lines_.MissionMentMsg[static_cast<size_t>(pick)][lang], 1);
    }
    // The row index is passed along so that the world can refer to this line.
    world_.OnMainMissionIssued(index);
}

// ---------------------------------------------------------------- scripted lines

std::string ChatSimulation::Get_RandomNick() { return Pick(lines_.viewerNick); }

void ChatSimulation::SendChatting(const std::string& _ment) { SendChatting(Get_RandomNick(), _ment); }

// Shared start of scripted lines: it moves the chat up and fills a row, leaving type and bar to
// the caller. Null means no row was reusable, though the others have already moved.
ChatRow* ChatSimulation::ScriptedRow(const std::string& _nick, const std::string& _ment, int32_t& index) {
    ShiftUp();
    index = FreeIndex(7);
    if (index < 0) return nullptr;
    ChatRow& row = chatObjList[index];
    row.line = 1;
    row.serial = ++serial_;
    row.nick = _nick;
    row.nickColor = nickColor[static_cast<size_t>(std::clamp(world_.Index(6), 0, 5))];
    row.msg = _ment;
    return &row;
}

void ChatSimulation::SendChatting(const std::string& _nick, const std::string& _ment) {
    int32_t index = -1;
    if (ScriptedRow(_nick, _ment, index)) SetNormalLook(index);
}

void ChatSimulation::SendChattingMission(const std::string& _nick, const std::string& _ment) {
    int32_t index = -1;
    ChatRow* row = ScriptedRow(_nick, _ment, index);
    if (!row) return;
    row->chatType = ChatType::Mission;
    row->barColor = bgColor[2];
    row->fill = 1;
    row->filling = false;
    // Links an already running mission to this row; without one, the line is only text.
    if (world_.MainMission() != MISSION::NONE) world_.OnMainMissionIssued(index);
}

void ChatSimulation::ClearChatting() {
    for (ChatRow& row : chatObjList) row.line = 0;
    for (float* t : ReactionTimers()) *t = 0;
    // Update skips timers that are already 0 and would not clear these weights, so it is done
    // here.
    for (int32_t s = kEquip; s <= kUseItem; ++s) randomMsg[s] = 0;
    // A cleared tip row no longer passes the recycling check in PostLine, so the weight is
    // restored by hand.
    randomMsg[kTip] = kTipWeight;
}

// ---------------------------------------------------------------- topics

std::array<float*, 5> ChatSimulation::ReactionTimers() {
    return {&equipTime, &petTime, &interiorTime, &costumeTime, &useItemTime};
}

void ChatSimulation::StartReaction(Slot slot) {
    *ReactionTimers()[static_cast<size_t>(slot - kEquip)] = kReactionSeconds;
    // Takes only slots from kEquip to kUseItem. A repeated event restarts the time instead of
    // adding to it, and the weight stays at 200.
    randomMsg[slot] = kReactionWeight;
}

void ChatSimulation::UpdateEquipmentTime() { StartReaction(kEquip); }
void ChatSimulation::UpdatePetTime() { StartReaction(kPet); }
void ChatSimulation::UpdateInteriorTime() { StartReaction(kInterior); }
void ChatSimulation::UpdateCostumeTime() { StartReaction(kCostume); }
void ChatSimulation::UpdateUseItemTime() { StartReaction(kUseItem); }
// A first step of 16 or more gives 50; 15 still gives 150.
void ChatSimulation::UpdateMissionTime() { randomMsg[kMission] = world_.MainMissionFirstStep() > 15 ? 50 : 150; }
void ChatSimulation::UpdateCommunityTime() { randomMsg[kCommunity] = kQuestionWeight; }

// ---------------------------------------------------------------- fever highlight

void ChatSimulation::UpdateFeverTime() {
    // Forgets the slower pace, so the draw at the end takes the fresh-start branch. The base is
    // halved there only if the world already reports the fever.
    ChatAvg = 0;
    ChatCount = 0;
    randomMsg[kFever] = kReactionWeight;
    isProgress = true;
    StartWave();
    CalculationChattingSpeed();
}

void ChatSimulation::DeActiveFeverTime() {
    ChatAvg = 0;
    ChatCount = 0;
    randomMsg[kFever] = 0;
    isProgress = false;
    // Without a reference row, Walk ends any wave still under way.
    progressIdx = -1;
    // Starts the fade that Animate carries out; bars are not emptied at once.
    fadeAlpha_ = 1;
}

void ChatSimulation::StartProgressBar(ChatRow& row, float startValue) {
    // Tips and missions keep their own full bar.
    if (row.chatType != ChatType::Normal) return;
    row.fill = startValue;
    row.filling = startValue < 1;
}

void ChatSimulation::StartWave() {
    const int32_t newest = NewestIndex();
    if (newest >= 0) progressIdx = newest;
    if (progressIdx < 0) return;
    Wave wave{progressIdx, 0, false};
    // The first step is taken at once, so the reference bar starts filling without a delay.
    if (Walk(wave)) waves_.push_back(wave);
}

// Takes one step of a wave through the pool, from the reference row towards lower indices. Returns
// false when the wave is to be removed.
bool ChatSimulation::Walk(Wave& wave) {
    if (wave.wait > 0) return true;
    if (progressIdx < 0) return false;  // the fever ended mid-walk
    ChatRow& row = chatObjList[wave.at];
    // Higher lines are older, so a lower one means a row posted after the reference, or a free row
    // at 0; the wave ends there.
    if (row.line < chatObjList[progressIdx].line) return false;
    if (row.chatType == ChatType::Normal) {
        row.barColor = bgColor[0];
        StartProgressBar(row, row.fill);
    }
    // Wraps at the start of the pool: from 2 it goes to 1, 0, then kPoolSize - 1.
    wave.at = wave.at == 0 ? kPoolSize - 1 : wave.at - 1;
    if (wave.at == progressIdx) {
        wave.last = true;  // one more frame, then it ends
    } else {
        wave.wait = kWaveStep;
    }
    return true;
}

void ChatSimulation::Animate(float dt) {
    for (size_t i = 0; i < waves_.size();) {
        Wave& w = waves_[i];
        if (!w.last) w.wait -= dt;
        if (w.last || !Walk(w)) {
            waves_.erase(waves_.begin() + static_cast<std::ptrdiff_t>(i));
            // The next wave has moved into position i, so the index stays.
            continue;
        }
        ++i;
    }
    if (fadeAlpha_ > 0) {
        // The fade takes about a third of a second.
        fadeAlpha_ -= 3 * dt;
        for (ChatRow& row : chatObjList) {
            if (row.chatType != ChatType::Normal) continue;
            if (fadeAlpha_ > 0) {
                // Adding 0.5 rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128.
                row.barColor.a = static_cast<uint8_t>(std::clamp(fadeAlpha_, 0.0f, 1.0f) * 255.0f + 0.5f);
            } else {
                row.fill = 0;
                row.filling = false;
                // Full opacity returns once the bar is empty, so the colour is ready for the next
                // fill.
                row.barColor.a = 255;
            }
        }
    }
    for (ChatRow& row : chatObjList) {
        if (!row.filling) continue;
        // A frame of 0.1 s adds 0.3, and the cap keeps the fill from passing 1.
        row.fill = std::min(1.0f, row.fill + 3 * dt);
        if (row.fill >= 1) row.filling = false;
    }
}
