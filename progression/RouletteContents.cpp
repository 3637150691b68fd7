/*
 * Turns an entry's type into the localized word on its label. The type is stored first and
 * unconditionally, so it changes even when there is no word for it or no label to write to.
 */
#include "progression/RouletteContents.h"

#include "platform/UILabel.h"
#include "progression/MenuText.h"

void RouletteContents::Set_RouletteType(ROULETTE _type) {
    type = _type;
    LOCALIZINGWORD word = LOCALIZINGWORD::NONE;
    switch (_type) {
        case ROULETTE::Failed: word = LOCALIZINGWORD::ROULETTE_FAILED; break;
        case ROULETTE::TouchLimitedFor2Mins: word = LOCALIZINGWORD::ROULETTE_TOUCH_LIMITED; break;
        case ROULETTE::AutoTouchFor1Min: word = LOCALIZINGWORD::ROULETTE_AUTO_TOUCH; break;
        case ROULETTE::GoRestRoom: word = LOCALIZINGWORD::ROULETTE_REST_ROOM; break;
        case ROULETTE::TurnBackFor5Mins: word = LOCALIZINGWORD::ROULETTE_TURN_BACK; break;
        default: break;
    }
    // NONE and unlisted values arrive here without a word, and the label then keeps its earlier
    // text.
    if (word != LOCALIZINGWORD::NONE && label) label->SetText(menu::Word(word));
}
