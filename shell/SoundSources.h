#pragma once
// The clip table on the root object: one clip per sound id, named like the id, each made
// from the sound resource of the same name and loaded on the sound manager's device.
#include <cstdint>
#include <string_view>

#include "core/SoundEnum.h"
#include "platform/AudioClip.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"

class SoundSources : public platform::Component {
public:
    platform::AudioClip S_BGM_TITLE;
    platform::AudioClip S_BGM_LOBBY_1;
    platform::AudioClip S_BGM_LOBBY_2;
    platform::AudioClip S_BGM_LOBBY_3;
    platform::AudioClip S_UI_EFF_CLICK;
    platform::AudioClip S_UI_EFF_LEVELUP;
    platform::AudioClip S_UI_EFF_TOUCH_1;
    platform::AudioClip S_UI_EFF_TOUCH_2;
    platform::AudioClip S_UI_EFF_TOUCH_3;
    platform::AudioClip S_UI_EFF_TOUCH_4;
    platform::AudioClip S_UI_EFF_GET_JEWEL;
    platform::AudioClip S_UI_EFF_FEVER;
    platform::AudioClip S_UI_EFF_PET_ALPACA;
    platform::AudioClip S_UI_EFF_PET_CAT;
    platform::AudioClip S_UI_EFF_PET_CHICK;
    platform::AudioClip S_UI_EFF_PET_CHICKEN;
    platform::AudioClip S_UI_EFF_PET_COW;
    platform::AudioClip S_UI_EFF_PET_DOG;
    platform::AudioClip S_UI_EFF_PET_DUCK;
    platform::AudioClip S_UI_EFF_PET_GOAT_1;
    platform::AudioClip S_UI_EFF_PET_GOAT_2;
    platform::AudioClip S_UI_EFF_PET_HORSE;
    platform::AudioClip S_UI_EFF_PET_PIG;
    platform::AudioClip S_UI_EFF_PET_SHEEP_1;
    platform::AudioClip S_UI_EFF_PET_SHEEP_2;
    platform::AudioClip S_UI_EFF_DONATION_COIN;
    platform::AudioClip S_UI_EFF_LUCKYBOX_GETITEM;
    platform::AudioClip S_UI_EFF_LUCKYBOX_SHAKE;
    platform::AudioClip S_UI_EFF_ALERT;

    // The loading sequence, one step per frame: hand this table to the sound manager; the
    // title track (started at once) and the lobby tracks; then the effects.
    platform::Co Init();

    // The loaded clip of that id; nullptr for an id without a clip or not loaded yet.
    const platform::AudioClip* GetAudioClip(int32_t _enumvar) const;
    const platform::AudioClip* GetAudioClip(SOUNDENUM::BGMS _enumvar) const;
    const platform::AudioClip* GetAudioClip(SOUNDENUM::EFFECTS _enumvar) const;

    // Makes the named sound resource and loads it on the sound manager's device; an invalid
    // clip when the name is not a sound or there is no sound manager.
    static platform::AudioClip LoadResource(std::string_view name);

private:
    platform::AudioClip* Field(int32_t id);
    void Load(int32_t id);
};
