#include "audience/ChatObj.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/UILabel.h"
#include "platform/UISprite.h"

namespace {
// Units per second at which a line's body closes the distance to its row.
constexpr float kGlideSpeed = 900;
constexpr platform::Color kDarkRim{30, 16, 48, 255};
}  // namespace

void ChatObj::Set_ProgressBar(float _value) {
    if (spriteProgress && spriteProgress->fillAmount != _value) spriteProgress->fillAmount = _value;
}

void ChatObj::SetColor_ProgressBar(platform::Color _color) {
    if (spriteProgress && !(spriteProgress->color() == _color)) spriteProgress->SetColor(_color);
}

void ChatObj::Show(const ChatRow& row, float dt) {
    if (Shows(row)) return;
    settled_ = false;
    const int32_t before = line;
    line = row.line;
    chatType = row.chatType;
    platform::Transform& t = transform();
    const float y = ChatSimulation::RowY(row.line);
    if (row.serial != serial_) {
        serial_ = row.serial;
        if (labelNickName) {
            labelNickName->SetText(row.nick);
            labelNickName->SetColor(row.nickColor);
            // Dark nickname colours get a light rim, light ones a dark rim, to read on the plate.
            const int luma = (row.nickColor.r * 299 + row.nickColor.g * 587 + row.nickColor.b * 114) / 1000;
            labelNickName->effectColor = luma < 120 ? platform::Color{255, 255, 255, 230} : kDarkRim;
        }
        if (labelMsg) labelMsg->SetText(row.msg);
        offsetY_ = row.line >= 1 ? -ChatSimulation::kRowSpacing * 0.6f : 0;
    } else if (row.line != before && before >= 1 && row.line >= 1) {
        offsetY_ += ChatSimulation::RowY(before) - y;
    }
    if (t.localPosition.y != y || t.localPosition.x != 0) t.localPosition = {0, y, t.localPosition.z};
    if (offsetY_ != 0) {
        const float step = kGlideSpeed * dt;
        offsetY_ = std::abs(offsetY_) <= step ? 0 : offsetY_ + (offsetY_ < 0 ? step : -step);
    }
    if (trsBody && trsBody->localPosition.y != offsetY_) trsBody->localPosition = {0, offsetY_, 0};
    // Only this row writes its bar, so an unchanged fill and colour need no look at the sprite.
    if (!(barShown_ && shownFill_ == row.fill && shownBar_ == row.barColor)) {
        Set_ProgressBar(row.fill);
        SetColor_ProgressBar(row.barColor);
        shownFill_ = row.fill;
        shownBar_ = row.barColor;
        barShown_ = true;
    }
    settled_ = offsetY_ == 0;
}

void ChatObj::Park() {
    transform().localPosition = {0, ChatSimulation::RowY(0), 0};
    transform().localScale = {1, 1, 1};
    settled_ = false;
}
