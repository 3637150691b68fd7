/*
 * Builds the shared look of the menu popups in code: BuildFrame makes the backdrop, title, totals
 * line and scrolling list, and BuildRow adds one row to that list. Both hand back plain pointers
 * into the object tree, which a window keeps to fill in texts and pictures later. Optional row
 * parts are built on request and, apart from the price button, start hidden until the window shows
 * them. OnClick attaches the behaviour afterwards, so building a button and deciding what it does
 * stay separate.
 */
#include "progression/MenuBuild.h"

#include <utility>

#include "platform/BoxCollider.h"
#include "platform/DesignSpace.h"
#include "platform/GameObject.h"
#include "platform/UIBuild.h"
#include "platform/UIButton.h"
#include "platform/UILabel.h"
#include "platform/UIPanel.h"
#include "platform/UIScrollView.h"
#include "platform/UISprite.h"
#include "progression/MenuWindow.h"

namespace menu {
namespace {

using namespace platform::build;
using platform::GameObject;
using platform::UILabel;
using platform::UISprite;
using Pivot = platform::UIWidget::Pivot;

// The reset button sits between the text column and the price button.
constexpr float kResetX = 142;
// The column starts at x -284, so this width ends it at 90, just short of the reset button's touch
// area, which spans 94 to 190. The price button begins at 200. Moving one of these means checking
// the others.
constexpr float kResetTextWidth = 374;

// Depths inside a menu popup, back to front.
enum Depth : int {
    // Colliders take these depths too, so a button's touch area ranks above the row behind it just
    // as its picture does.
    kDim = 0,
    kFrame = 1,
    kFrameText = 2,
    kRowBG = 3,
    kRowTile = 4,
    kRowIcon = 5,
    kRowText = 6,
    kRowButton = 7,
    kRowButtonText = 8,
};

// A label that makes its font smaller until the text fits w x h (long Japanese and Korean
// names stay inside their row).
UILabel* FitLabel(GameObject& o, float size, bool bold, platform::Color color, int depth, float w, float h,
                  Pivot pivot) {
    // The pivot fixes which edge or centre stays at the label's position; callers that need
    // centred or right-aligned text set the alignment separately.
    UILabel* l = Label(o, size, bold, color, depth);
    l->pivot = pivot;
    l->SetOverflow(UILabel::Overflow::ShrinkContent);
    l->SetSize(w, h);
    return l;
}

// A small button in the row's button place, with its word.
GameObject* RowButton(GameObject& row, const char* name, const char* sprite, UILabel** label) {
    // Has a touch area but no action yet; the window adds one through OnClick. The label comes
    // back through the pointer so its word can be set later.
    GameObject* b = Child(row, name, 318, 0);
    Sprite(*b, sprite, 236, 104, kRowButton);
    Collider(*b, 236, 104, kRowButton);
    *label = FitLabel(*Child(*b, "Label", 0, 4), 36, true, kWhite, kRowButtonText, 200, 70, Pivot::Center);
    (*label)->alignment = UILabel::Alignment::Center;
    return b;
}

}  // namespace

const char* CurrencySprite(PriceButton::Currency currency) {
    switch (currency) {
        case PriceButton::Currency::Money: return "ui_goods_icon_0";
        case PriceButton::Currency::Jewel: return "ui_goods_icon_1";
        case PriceButton::Currency::CareerPoint: return "ui_goods_icon_3";
        case PriceButton::Currency::None: break;
    }
    return "";
}

// Makes any object clickable. An existing collider is kept, so a touch area made larger than its
// picture survives; otherwise it takes the sprite's size, or 100 x 100 without a sprite. Handlers
// add up: calling this twice on one object runs both functions on a click.
void OnClick(GameObject& object, std::function<void()> fn) {
    if (!object.GetComponent<platform::BoxCollider>()) {
        const UISprite* s = object.GetComponent<UISprite>();
        Collider(object, s ? s->width() : 100, s ? s->height() : 100, kRowButton);
    }
    auto* button = object.GetComponent<platform::UIButton>();
    if (!button) button = object.AddComponent<platform::UIButton>();
    button->onClick.push_back(std::move(fn));
}

Frame BuildFrame(GameObject& root, MenuWindow& window) {
    Frame f;
    root.AddComponent<platform::UIPanel>();

    // Touches on the dim layer stop there, so the screen below stays still.
    GameObject* dim = Child(root, "Dim");
    Sprite(*dim, "ui_dim", platform::kDesignWidth, platform::kDesignHeight, kDim)->SetAlpha(0.6f);
    Collider(*dim, platform::kDesignWidth, platform::kDesignHeight, kDim);

    GameObject* frame = Child(root, "Frame", 0, kFrameY);
    Sprite(*frame, "ui_menu_frame", kFrameWidth, kFrameHeight, kFrame);
    Collider(*frame, kFrameWidth, kFrameHeight, kFrame);

    // The frame's upper edge in root coordinates. Title, close button, caption and totals are
    // children of the root, not of the frame, so kFrameY has to be included here.
    const float top = kFrameY + kFrameHeight / 2;
    f.lblTitle = FitLabel(*Child(root, "Title", 0, top - 66), 54, true, kWhite, kFrameText, 760, 80, Pivot::Center);
    f.lblTitle->alignment = UILabel::Alignment::Center;
    f.lblTitle->effect = UILabel::Effect::Outline;
    f.lblTitle->effectColor = {74, 50, 170, 255};

    f.btnClose = Child(root, "Close", kFrameWidth / 2 - 78, top - 66);
    Sprite(*f.btnClose, "ui_menu_close", 96, 96, kFrameText);
    // Captures the window by reference, so the window must live as long as this button.
    OnClick(*f.btnClose, [&window] { window.Close(); });

    f.lblCaption = FitLabel(*Child(root, "Caption", 0, top - 172), 34, false, kSoftInk, kFrameText, 900, 84,
                            Pivot::Center);
    f.lblCaption->alignment = UILabel::Alignment::Center;

    GameObject* totals = Child(root, "Totals", 0, top - 262);
    Sprite(*totals, "ui_menu_totals", 920, 86, kFrame);
    f.lblTotalLeft = FitLabel(*Child(*totals, "Left", -440, 0), 34, true, kInk, kFrameText, 430, 60, Pivot::Left);
    f.lblTotalRight = FitLabel(*Child(*totals, "Right", 440, 0), 34, true, kGold, kFrameText, 430, 60, Pivot::Right);
    f.lblTotalRight->alignment = UILabel::Alignment::Right;

    // The list window: a clipped panel whose object the scroll view moves.
    GameObject* list = Child(root, "List", 0, 0);
    auto* panel = list->AddComponent<platform::UIPanel>();
    panel->clipping = platform::UIPanel::Clipping::Clip;
    // Given as centre and size: the middle of the two list edges, and their distance as the
    // height. kListTop must be the larger value, as y grows upwards.
    panel->baseClipRegion = {0, (kListTop + kListBottom) / 2, kListWidth, kListTop - kListBottom};
    auto* scroll = list->AddComponent<platform::UIScrollView>();
    scroll->movement = platform::UIScrollView::Movement::Vertical;
    scroll->disableDragIfFits = true;
    // Placed at the list's top edge, so rows are laid out downwards from y 0.
    GameObject* grid = Child(*list, "Grid", 0, kListTop);
    f.trsGrid = &grid->transform();
    // The window base gets its scroll parts from here, so the frame has to be built before
    // anything scrolls the list.
    window.panelScrollView = list;
    window.scrollView = scroll;
    return f;
}

// Row 0 has its centre half a row height plus 8 below the grid's top, and each further index lies
// one kRowPitch lower. Parts that the options leave out are not filled in, so a caller may use
// just those it asked for.
Row BuildRow(platform::Transform& grid, int index, const RowOptions& options) {
    Row r;
    GameObject* row = Child(grid.gameObject(), "Row", 0, -kRowHeight / 2 - 8 - kRowPitch * static_cast<float>(index));
    r.root = row;
    r.sprBG = Sprite(*row, "ui_menu_row", kRowWidth, kRowHeight, kRowBG);
    // The row's collider lets a drag that starts on it scroll the list.
    Collider(*row, kRowWidth, kRowHeight, kRowBG);

    GameObject* tile = Child(*row, "Tile", -372, 0);
    r.sprImageBG = Sprite(*tile, "ui_menu_tile", 140, 140, kRowTile);
    // The picture is chosen later by the window, as ManagerWindow::Start does.
    r.sprImage = Sprite(*Child(*tile, "Image"), "", 120, 120, kRowIcon);

    // A reset button takes the right end of the text column.
    const float textWidth = options.withReset ? kResetTextWidth : 450;
    r.lblName = FitLabel(*Child(*row, "Name", -284, 34), 40, true, kInk, kRowText, textWidth, 64, Pivot::Left);
    r.lblEffect = FitLabel(*Child(*row, "Effect", -284, -22), 30, true, kSoftInk, kRowText, textWidth, 42, Pivot::Left);
    r.lblEffect2 = FitLabel(*Child(*row, "Effect2", -284, -58), 30, true, kGold, kRowText, textWidth, 38, Pivot::Left);

    if (!options.withPrice) {
        // Right-aligned at 436, the same edge where the price button ends (318 + 118), so both
        // kinds of row line up.
        r.lblValue = FitLabel(*Child(*row, "Value", 436, 0), 44, true, kInk, kRowText, 230, 64, Pivot::Right);
        r.lblValue->alignment = UILabel::Alignment::Right;
    } else {
        // The price button: currency icon and amount.
        r.objCost = Child(*row, "Cost", 318, 0);
        auto* price = r.objCost->AddComponent<PriceButton>();
        price->currency = options.currency;
        price->sprButton = Sprite(*r.objCost, "ui_menu_price", 236, 104, kRowButton);
        Collider(*r.objCost, 236, 104, kRowButton);
        // With an icon, which covers -107 to -57, the amount moves right and narrows to -54 to
        // 106. Without one it is centred and may use 210 of the button's 236 units.
        const bool icon = options.currency != PriceButton::Currency::None;
        if (icon) price->sprCurrency = Sprite(*Child(*r.objCost, "Icon", -82, 2), CurrencySprite(options.currency), 50, 50, kRowButtonText);
        price->lblCost = FitLabel(*Child(*r.objCost, "Label", icon ? 26 : 0, 4), 34, true, kWhite, kRowButtonText,
                                  icon ? 160 : 210, 60, Pivot::Center);
        price->lblCost->alignment = UILabel::Alignment::Center;
        price->lblCost->effect = UILabel::Effect::Outline;
        price->lblCost->effectColor = {40, 120, 60, 255};
        r.price = price;
    }

    // Use, Using, Max and the price button share the same place at x 318. The window has to show
    // one at a time, as ManagerWindow::SetGUI does with the price and the max badge.
    if (options.withUse) {
        r.objNotUsed = RowButton(*row, "Use", "ui_menu_use", &r.lblNotUsed);
        r.objUsing = Child(*row, "Using", 318, 0);
        Sprite(*r.objUsing, "ui_menu_using", 236, 104, kRowButton);
        r.lblUsing = FitLabel(*Child(*r.objUsing, "Label", 0, 4), 34, true, kWhite, kRowButtonText, 200, 70,
                              Pivot::Center);
        r.lblUsing->alignment = UILabel::Alignment::Center;
        r.objNotUsed->SetActive(false);
        r.objUsing->SetActive(false);
    }
    if (options.withLock) {
        // Centred on the row and as large as it, so the shade covers the whole row while the
        // padlock and its text sit over the button's place.
        r.objLock = Child(*row, "Lock", 0, 0);
        Sprite(*r.objLock, "ui_menu_lock_shade", kRowWidth, kRowHeight, kRowButton);
        Sprite(*Child(*r.objLock, "Padlock", 318, 28), "ui_menu_lock", 64, 64, kRowButtonText);
        r.lblLock = FitLabel(*Child(*r.objLock, "Label", 318, -40), 26, true, kWhite, kRowButtonText, 250, 60,
                             Pivot::Center);
        r.lblLock->alignment = UILabel::Alignment::Center;
        r.objLock->SetActive(false);
    }
    if (options.withMax) {
        r.objMaxLevel = Child(*row, "Max", 318, 0);
        Sprite(*r.objMaxLevel, "ui_menu_max", 236, 104, kRowButton);
        r.lblMaxLevel = FitLabel(*Child(*r.objMaxLevel, "Label", 0, 4), 40, true, kWhite, kRowButtonText, 200, 70,
                                 Pivot::Center);
        r.lblMaxLevel->alignment = UILabel::Alignment::Center;
        r.lblMaxLevel->SetText("MAX");
        r.objMaxLevel->SetActive(false);
    }
    if (options.withReset) {
        r.objReset = Child(*row, "Reset", kResetX, 18);
        Sprite(*r.objReset, "ui_menu_reset", 84, 84, kRowButton);
        // Reaches 6 units past the picture on each side, which makes the small button easier to
        // hit.
        Collider(*r.objReset, 96, 96, kRowButton);
        r.lblReset = FitLabel(*Child(*r.objReset, "Label", 0, -66), 28, true, kSoftInk, kRowButtonText, 120, 38,
                              Pivot::Center);
        r.lblReset->alignment = UILabel::Alignment::Center;
        r.objReset->SetActive(false);
    }
    return r;
}

}  // namespace menu
