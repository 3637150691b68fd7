#pragma once
// A scripted game for the chat model: a settable audience, fever and main mission, random draws
// that are either real (seeded) or forced, and a record of what the chat asked for.
#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "audience/ChatWorld.h"
#include "core/GetRandomVar.h"
#include "shell/ChatLines.h"

struct ChatAnswer {
    Animations ani;
    Emotions emotion;
    int32_t balloonType;
    std::string text;
};

class ChatTestWorld : public ChatWorld {
public:
    int32_t viewerTotal = 0;
    int32_t viewers = 0;
    bool fever = false;
    int32_t language = 1;
    MISSION mission = MISSION::NONE;
    int32_t firstStep = 0;
    MISSION nextMission = MISSION::Fever;

    // Forced draws (nullopt: a real seeded draw).
    std::optional<float> range;      // the r of a wait
    std::optional<int32_t> kind;     // the line kind of a ten-slot pick
    std::optional<int32_t> index;    // every uniform index

    std::vector<ChatAnswer> answers;
    std::vector<std::pair<std::string, std::string>> donations;
    std::vector<int32_t> issued;
    int32_t chooseCalls = 0;

    int32_t ViewerTotal() const override { return viewerTotal; }
    int32_t Viewers() const override { return viewers; }
    bool IsFeverOn() const override { return fever; }
    int32_t Language() const override { return language; }
    MISSION MainMission() const override { return mission; }
    int32_t MainMissionFirstStep() const override { return firstStep; }
    MISSION ChooseMainMission() override {
        ++chooseCalls;
        mission = nextMission;
        return mission;
    }
    void OnMainMissionIssued(int32_t poolIndex) override { issued.push_back(poolIndex); }
    void Answer(Animations ani, Emotions emotion, int32_t type, const std::string& text, float) override {
        answers.push_back({ani, emotion, type, text});
    }
    void CalculationDonation(const std::string& nick, const std::string& ment) override {
        donations.emplace_back(nick, ment);
    }
    float Range(float min, float max) override {
        if (range) return std::clamp(*range, min, max);
        return GetRandomVar::Range(min, max);
    }
    int32_t Index(int32_t n) override { return index ? *index % n : GetRandomVar::Get_RandomIndex(n); }
    int32_t Weighted(std::span<const int32_t> weights) override { return GetRandomVar::Get_RandomIndex(weights); }
    int32_t PickKind(std::span<const int32_t> weights) override {
        return kind ? *kind : GetRandomVar::Get_RandomIndex(weights);
    }
    float Chance() override { return GetRandomVar::Range(0.0f, 1.0f); }
};

// Small lists whose rows say what they are ("normal 0 en", ...), in the three languages.
inline ChatLines TestChatLines() {
    ChatLines l;
    auto fill = [](std::vector<ChatLine>& list, const std::string& name, int n) {
        for (int i = 0; i < n; ++i) {
            const std::string k = name + " " + std::to_string(i);
            list.push_back({k + " ko", k + " en", k + " ja"});
        }
    };
    fill(l.viewerNick, "nick", 3);
    fill(l.ViewerMsg, "normal", 3);
    fill(l.FeverMsg, "fever", 2);
    fill(l.EquipmentMsg, "equip", 2);
    fill(l.PetMsg, "pet", 2);
    fill(l.InteriorMsg, "interior", 2);
    fill(l.CostumeMsg, "costume", 2);
    fill(l.UseItemMsg, "item", 2);
    fill(l.CreatorMsg, "tip", 2);
    fill(l.MissionMsg, "mission", 18);
    fill(l.MissionMentMsg, "missionment", 2);
    fill(l.CommunicationMsg, "question", 7);
    fill(l.CommunicationMentMsg, "answer", 6);
    return l;
}
