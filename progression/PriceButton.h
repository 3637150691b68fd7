#pragma once
// The buy button of a menu row: a price in one currency that greys out while the player cannot
// pay it. It stays pressable when grey, so the window can say why nothing was bought.
#include <functional>
#include <string>

#include "core/Decimal.h"
#include "platform/Component.h"
#include "platform/IUITouchHandler.h"

namespace platform {
class UILabel;
class UISprite;
}  // namespace platform

class UserData;

class PriceButton : public platform::Component {
public:
    enum class Currency : uint8_t { Money, Jewel, CareerPoint, None };

    platform::UISprite* sprButton = nullptr;
    platform::UISprite* sprCurrency = nullptr;  // null for Currency::None
    platform::UILabel* lblCost = nullptr;
    Currency currency = Currency::Money;
    // The button's picture when payable and when not.
    std::string spriteOn = "ui_menu_price";
    std::string spriteOff = "ui_menu_price_off";
    Decimal price;

    // Whether the balance of this button's currency covers the price (None: always).
    static bool CanPay(const UserData& user, Currency currency, const Decimal& price);

    // The price and its text (the caller formats it: with or without the won sign).
    void SetPrice(const Decimal& cost, std::string text);
    // Greys the button and its text when the player cannot pay; true when payable.
    bool Refresh(const UserData& user);
    bool affordable() const { return affordable_; }

private:
    bool affordable_ = true;
    bool drawn_ = false;
};
