#include "broadcast/TapVisuals.h"

#include <algorithm>

#include "broadcast/BroadcastWindow.h"
#include "broadcast/TouchEffect.h"
#include "broadcast/TouchMoney.h"
#include "core/Constants.h"
#include "core/GetRandomVar.h"
#include "core/Global.h"
#include "core/UserData.h"

using platform::Vector3;

void TapVisuals::Show(BroadcastWindow& w, Vector3 localOnGet) {
    GameManager& gm = *GameManager::Instance();
    platform::GameObject* effect =
        gm.LoadEffect(w.IsFeverOn() ? CString::TouchEffectFever : CString::TouchEffect, "");
    if (effect) {
        effect->transform().SetParent(w.trsGetAnchor, false);
        effect->transform().localPosition = localOnGet;
        effect->transform().localScale = Vector3::One();
        if (auto* te = effect->GetComponent<TouchEffect>()) te->EndEffect(0.5f);
    }
    platform::GameObject* popup = gm.LoadTouchMoney(CString::TouchMoney, "");
    if (popup) {
        if (popup->transform().parent() != w.objPanelDefault)
            popup->transform().SetParent(w.objPanelDefault, false);
        popup->transform().localScale = Vector3::One();
        // The default panel and the effect anchor share the window's origin.
        popup->transform().localPosition = PopUpPosition(localOnGet, GetRandomVar::Cosmetic::Range(-40.0f, 40.0f),
                                                         GetRandomVar::Cosmetic::Range(-20.0f, 30.0f));
        if (auto* tm = popup->GetComponent<TouchMoney>())
            tm->OpenTouchMoney(Global::Get_NumberString(gm.userData->MoneyPerTouch(), true, false), w.IsFeverOn());
    }
}

Vector3 TapVisuals::PopUpPosition(Vector3 at, float scatterX, float scatterY) {
    const float y = std::min(at.y + 50 + scatterY, kPopUpCeiling);
    const float right = y <= kMenusTop && y >= kMenusBottom ? kPopUpBesideMenus : kPopUpSide;
    return {std::clamp(at.x + scatterX, -kPopUpSide, right), y, 0};
}
