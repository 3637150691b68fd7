#include "progression/RouletteContents.h"

#include "platform/UILabel.h"

void RouletteContents::Set_RouletteType(ROULETTE _type) {
    type = _type;
    const char* text = nullptr;
    switch (_type) {
        case ROULETTE::Failed: text = "꽝"; break;
        case ROULETTE::TouchLimitedFor2Mins: text = "2분간 터치 금지"; break;
        case ROULETTE::AutoTouchFor1Min: text = "1분간 자동 터치"; break;
        case ROULETTE::GoRestRoom: text = "화장실 가기"; break;
        case ROULETTE::TurnBackFor5Mins: text = "5분간 뒤돌기"; break;
        default: break;
    }
    if (text && label) label->SetText(text);
}
