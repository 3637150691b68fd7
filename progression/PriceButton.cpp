/*
 * Decides whether a balance covers a price and repaints the button when that answer changes.
 * SetPrice only stores the price and writes its text; the colours and the picture follow at the
 * next Refresh.
 */
#include "progression/PriceButton.h"

#include <utility>

#include "core/UserData.h"
#include "platform/UILabel.h"
#include "platform/UISprite.h"

namespace {
constexpr platform::Color kPayable{255, 255, 255, 255};
constexpr platform::Color kGreyIcon{200, 200, 205, 255};
constexpr platform::Color kGreyText{245, 245, 248, 255};
constexpr platform::Color kPayableRim{40, 120, 60, 255};
constexpr platform::Color kGreyRim{110, 106, 128, 255};
}  // namespace

bool PriceButton::CanPay(const UserData& user, Currency currency, const Decimal& cost) {
    switch (currency) {
        case Currency::Money: return user.Money() >= cost;
        case Currency::Jewel: return Decimal(user.Jewel()) >= cost;
        case Currency::CareerPoint: return Decimal(user.CareerPoint()) >= cost;
        case Currency::None: break;
    }
    // Reached for Currency::None, which has no balance to compare, so the button counts as payable
    // at any price.
    return true;
}

void PriceButton::SetPrice(const Decimal& cost, std::string text) {
    price = cost;
    if (lblCost) lblCost->SetText(std::move(text));
}

bool PriceButton::Refresh(const UserData& user) {
    const bool can = CanPay(user, currency, price);
    // affordable_ starts true, so without drawn_ a button that is payable from the beginning would
    // match it and skip its first painting. Later calls with the same answer return here without
    // touching the widgets.
    if (drawn_ && can == affordable_) return can;
    drawn_ = true;
    affordable_ = can;
    if (sprButton) sprButton->spriteName = can ? spriteOn : spriteOff;
    if (sprCurrency) sprCurrency->SetColor(can ? kPayable : kGreyIcon);
    if (lblCost) {
        lblCost->SetColor(can ? kPayable : kGreyText);
        lblCost->effectColor = can ? kPayableRim : kGreyRim;
    }
    return can;
}
