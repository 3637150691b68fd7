#pragma once
// Builds the parts every menu popup shares, in the broadcast screen's style: a dimmed screen,
// a framed panel with its title band and close button, a caption, a totals line and a list of
// rows that scrolls with the finger and the mouse wheel. A row has an icon on a tinted tile,
// the name, the effect and a price button; the use button, the in-use badge, the lock and the
// max badge share the price button's place and are shown by the window as its rules say.
#include <functional>
#include <string>

#include "platform/DrawList.h"
#include "progression/PriceButton.h"

namespace platform {
class GameObject;
class Transform;
class UILabel;
class UISprite;
}  // namespace platform

class MenuWindow;

namespace menu {

// Design sizes of the shared layout.
inline constexpr float kFrameWidth = 1000;
inline constexpr float kFrameHeight = 1480;
inline constexpr float kFrameY = -110;
inline constexpr float kRowWidth = 920;
inline constexpr float kRowHeight = 168;
inline constexpr float kRowPitch = 182;
inline constexpr float kListWidth = 940;
inline constexpr float kListTop = 320;     // the list window's top edge
inline constexpr float kListBottom = -830;  // and its bottom edge

inline constexpr platform::Color kInk{58, 38, 110, 255};
inline constexpr platform::Color kSoftInk{112, 92, 170, 255};
inline constexpr platform::Color kWhite{255, 255, 255, 255};
inline constexpr platform::Color kGold{214, 150, 20, 255};

struct Frame {
    platform::UILabel* lblTitle = nullptr;
    platform::UILabel* lblCaption = nullptr;  // the window's one-line explanation
    // The totals line under the caption: a left and a right label.
    platform::UILabel* lblTotalLeft = nullptr;
    platform::UILabel* lblTotalRight = nullptr;
    platform::GameObject* btnClose = nullptr;
    platform::Transform* trsGrid = nullptr;  // parent of the rows
};

// The frame, title, close button, caption, totals and the scrolling list, on root. The window
// (already added to root) gets its panelScrollView and scrollView; close runs window.Close().
Frame BuildFrame(platform::GameObject& root, MenuWindow& window);

struct Row {
    platform::GameObject* root = nullptr;
    platform::UISprite* sprBG = nullptr;
    platform::UISprite* sprImageBG = nullptr;  // the tile behind the icon
    platform::UISprite* sprImage = nullptr;
    platform::UILabel* lblName = nullptr;
    platform::UILabel* lblEffect = nullptr;   // first effect line
    platform::UILabel* lblEffect2 = nullptr;  // second effect line (empty when unused)
    platform::GameObject* objCost = nullptr;  // the price button (null in a row without one)
    PriceButton* price = nullptr;
    platform::UILabel* lblValue = nullptr;  // a plain figure in its place (withPrice false)
    platform::GameObject* objNotUsed = nullptr;  // "use" button of an owned item
    platform::UILabel* lblNotUsed = nullptr;
    platform::GameObject* objUsing = nullptr;  // "in use" badge
    platform::UILabel* lblUsing = nullptr;
    platform::GameObject* objLock = nullptr;  // shown while the row cannot be bought yet
    platform::UILabel* lblLock = nullptr;
    platform::GameObject* objMaxLevel = nullptr;  // the max badge
    platform::UILabel* lblMaxLevel = nullptr;
    platform::GameObject* objReset = nullptr;  // the round reset button left of the price
    platform::UILabel* lblReset = nullptr;     // its word, under it
};

struct RowOptions {
    PriceButton::Currency currency = PriceButton::Currency::Money;
    bool withUse = false;   // objNotUsed and objUsing
    bool withLock = false;  // objLock
    bool withMax = false;   // objMaxLevel
    bool withReset = false;  // objReset; the name and effect lines make room for it
    // false: the row shows a figure (a score) as plain text where the price button would be, so
    // it does not read as something to buy.
    bool withPrice = true;
};

// Row index of the list (0 at the top). The buttons start hidden except the price button.
Row BuildRow(platform::Transform& grid, int index, const RowOptions& options);

// Runs fn on a click of the object's button (adds a collider-backed button when missing).
void OnClick(platform::GameObject& object, std::function<void()> fn);

// The sprite of a currency's icon on the price button.
const char* CurrencySprite(PriceButton::Currency currency);

}  // namespace menu
