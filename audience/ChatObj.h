#pragma once
// One chat line on screen: the nickname in its colour, the message, and the bar behind them
// whose fill and colour mark the line's kind and the fever. The object itself stands exactly at
// its row; its body glides there, so the panel scrolls smoothly when a new line comes in.
#include <cstdint>

#include "audience/ChatSimulation.h"
#include "platform/Component.h"

namespace platform {
class Transform;
class UILabel;
class UISprite;
}  // namespace platform

class ChatObj : public platform::Component {
public:
    static constexpr float kWidth = 600;
    static constexpr float kHeight = 96;
    static constexpr float kPlateY = -8;

    int32_t line = 0;
    platform::UILabel* labelNickName = nullptr;
    platform::UILabel* labelMsg = nullptr;
    platform::UISprite* spriteProgress = nullptr;
    platform::UISprite* spriteBack = nullptr;
    platform::Transform* trsBody = nullptr;
    ChatType chatType = ChatType::Normal;

    void Set_ProgressBar(float _value);
    void SetColor_ProgressBar(platform::Color _color);
    // Shows the row (texts only when it was posted again) and glides the body dt further.
    void Show(const ChatRow& row, float dt);
    // The row is shown as it stands and the body has come home: Show would change nothing.
    // Inline, as the chat asks it of ten rows every frame.
    bool Shows(const ChatRow& row) const {
        return settled_ && row.serial == serial_ && row.line == line && row.chatType == chatType &&
               shownFill_ == row.fill && shownBar_ == row.barColor;
    }
    // Puts the line back under the chat, where free lines wait.
    void Park();

private:
    uint32_t serial_ = 0;
    float offsetY_ = 0;  // the body's distance below its row, closing to 0
    // The bar as last drawn: ten rows are shown every frame and most of them rest.
    float shownFill_ = -1;
    platform::Color shownBar_{};
    bool barShown_ = false;
    // The row as last shown has come to rest: same post, same place, the body home, the bar
    // drawn. Most of the ten rows are so on most frames, and need no look at their objects.
    bool settled_ = false;
};
