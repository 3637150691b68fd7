/*
 * Builds the shell's windows in code. Each builder receives an empty root, adds a panel and the
 * window component, then creates the children and stores the pointers the window class works with.
 * Button callbacks capture the raw window pointer, which relies on the buttons living in the same
 * object tree as the window. The last argument of the sprite and label helpers is the depth that
 * orders the pieces within a window.
 */
#include "shell/WindowResources.h"

#include <string>

#include "platform/BoxCollider.h"
#include "platform/DesignSpace.h"
#include "platform/Engine.h"
#include "platform/TweenAlpha.h"
#include "platform/TweenPosition.h"
#include "platform/TweenScale.h"
#include "platform/UIBuild.h"
#include "platform/UIButton.h"
#include "platform/UILabel.h"
#include "platform/UIPanel.h"
#include "platform/UISprite.h"
#include "shell/IntroWindow.h"
#include "shell/MessageWindow.h"
#include "shell/QuitWindow.h"
#include "shell/SaveFailedWindow.h"

namespace {

using namespace platform::build;

constexpr Color kInk{58, 38, 110, 255};  // the dark purple of texts on light boxes
constexpr Color kWhite{255, 255, 255, 255};

// A full-screen dim layer that blocks what lies below.
UISprite* Dim(GameObject& o, float alpha) {
    // Covers the whole design area at depth 0, beneath the other pieces of the window. It only
    // draws; callers add a Collider of the same size to stop touches.
    UISprite* s = Sprite(o, "ui_dim", platform::kDesignWidth, platform::kDesignHeight, 0);
    s->SetAlpha(alpha);
    return s;
}

// The blocker and the dim picture are separate objects, so MessageWindow can switch touch blocking
// and dimming independently. Both tweens start disabled and have no range or duration set here.
void BuildMessageWindow(GameObject& root) {
    root.AddComponent<platform::UIPanel>();
    auto* w = root.AddComponent<MessageWindow>();
    w->tweenAlphaShort = root.AddComponent<platform::TweenAlpha>();
    w->tweenAlphaShort->SetEnabled(false);

    GameObject* blocker = Child(root, "Blocker");
    w->boxColBG = Collider(*blocker, platform::kDesignWidth, platform::kDesignHeight);
    w->spriteBG = Dim(*Child(root, "BG"), 0.45f);

    GameObject* msg = Child(root, "ShortMsg", 0, MessageWindow::kPosWithoutPopup);
    w->trfShortMsg = &msg->transform();
    w->tweenPosMsg = msg->AddComponent<platform::TweenPosition>();
    w->tweenPosMsg->SetEnabled(false);
    // Narrow enough to leave the broadcast screen's menu column free on the right.
    w->spriteShortBG = Sprite(*Child(*msg, "Box"), "ui_toast_bg", 700, 140, 1);
    GameObject* label = Child(*msg, "Label");
    w->trfLabel = &label->transform();
    // The text is 620 wide in a box of 700, which leaves 40 free on each side.
    w->labelShortMsg = CenteredLabel(*label, 40, false, kWhite, 2, 620);
    // The loop follows the size of the window's own array, so changing the number of dots there
    // needs no change here. The dots start hidden.
    for (size_t i = 0; i < w->spriteWaitDots.size(); ++i) {
        GameObject* dot = Child(*msg, ("WaitDot" + std::to_string(i)).c_str());
        w->spriteWaitDots[i] = Sprite(*dot, "ui_toast_dot", 22, 22, 2);
        dot->SetActive(false);
    }
}

GameObject* Button(GameObject& parent, const char* name, const char* sprite, float x, float y,
                   UILabel** label) {
    // Makes only the look and the touch area. The caller adds the UIButton and its action, and
    // receives the label through the out parameter to fill in its text.
    GameObject* b = Child(parent, name, x, y);
    Sprite(*b, sprite, 320, 128, 3);
    Collider(*b, 320, 128);
    *label = CenteredLabel(*Child(*b, "Label", 0, 6), 46, true, kWhite, 4);
    return b;
}

void BuildQuitWindow(GameObject& root) {
    root.AddComponent<platform::UIPanel>();
    auto* w = root.AddComponent<QuitWindow>();

    GameObject* back = Child(root, "BackScreen");
    Dim(*back, 0.6f);
    Collider(*back, platform::kDesignWidth, platform::kDesignHeight);
    // A touch outside the frame lands here, since this collider covers the full screen.
    back->AddComponent<platform::UIButton>()->onClick.push_back([w] { w->OnClickBackScreen(); });

    GameObject* frame = Child(root, "Frame");
    Sprite(*frame, "ui_window_frame", 880, 600, 1);
    Collider(*frame, 860, 580)->depth = 1;  // touches on the box do not reach the back screen

    // Sized so the question stays on one line in every language rather than leave a lone syllable below.
    UILabel* question = CenteredLabel(*Child(root, "Question", 0, 40), 42, true, kInk, 2, 760);
    UILabel* ok = nullptr;
    UILabel* cancel = nullptr;
    // Buttons are 320 wide, so centres at 180 and -180 leave a gap of 40 between them.
    GameObject* okButton = Button(root, "OK", "ui_button_ok", 180, -170, &ok);
    GameObject* cancelButton = Button(root, "Cancel", "ui_button_cancel", -180, -170, &cancel);
    okButton->AddComponent<platform::UIButton>()->onClick.push_back([w] { w->OnClickOK(); });
    cancelButton->AddComponent<platform::UIButton>()->onClick.push_back([w] { w->OnClickCancel(); });

    // The size matters as well as the ids: UI_Window::Awake calls SetLocalizationWords only when
    // this list is not empty. The order must match labelLocalization: question, OK, cancel.
    w->localizationWord.resize(3);
    w->labelLocalization = {question, ok, cancel};
}

// Unlike the quit window, the back screen has no button, so touching it does nothing. The labels
// go into the window's own fields and not into labelLocalization, so UpdateLocalization leaves
// them alone and SaveFailedWindow has to supply the texts.
void BuildSaveFailedWindow(GameObject& root) {
    root.AddComponent<platform::UIPanel>();
    auto* w = root.AddComponent<SaveFailedWindow>();

    GameObject* back = Child(root, "BackScreen");
    Dim(*back, 0.6f);
    Collider(*back, platform::kDesignWidth, platform::kDesignHeight);  // play waits until OK

    GameObject* frame = Child(root, "Frame");
    Sprite(*frame, "ui_window_frame", 900, 860, 1);
    Collider(*frame, 880, 840)->depth = 1;

    // The title sits in the frame's coloured band, clear of the three dots at its left.
    w->labelTitle = CenteredLabel(*Child(root, "Title", 0, 348), 46, true, kWhite, 2, 600);
    w->labelBody = CenteredLabel(*Child(root, "Body", 0, 150), 38, false, kInk, 2, 760);
    w->labelWhere = CenteredLabel(*Child(root, "Where", 0, -110), 28, false, kInk, 2, 760);
    GameObject* ok = Button(root, "OK", "ui_button_ok", 0, -290, &w->labelOk);
    w->btnOk = ok;
    ok->AddComponent<platform::UIButton>()->onClick.push_back([w] { w->OnClickOK(); });
}

void BuildIntroWindow(GameObject& root) {
    root.AddComponent<platform::UIPanel>();
    auto* w = root.AddComponent<IntroWindow>();

    GameObject* bg = Child(root, "BG");
    w->spriteBG = Sprite(*bg, "ui_title_bg", platform::kDesignWidth, platform::kDesignHeight, 0);
    Collider(*bg, platform::kDesignWidth, platform::kDesignHeight);
    // The button component sits on the full-screen background, so a tap there starts the
    // broadcast, not just one on the drawn button. Its tweenTarget is pointed at the drawn button
    // below, so that the press feedback shows there.
    auto* start = bg->AddComponent<platform::UIButton>();
    start->onClick.push_back([w] { w->OnStartBroadcast(); });

    w->titleParent = &Child(root, "TitleParent", 0, 330)->transform();

    GameObject* prompt = Child(root, "Prompt", 0, -560);
    // The prompt has a panel of its own besides the root's, so it takes a separate depth when the
    // window registers.
    prompt->AddComponent<platform::UIPanel>();
    w->tweenAlphaLine = prompt->AddComponent<platform::TweenAlpha>();
    w->tweenAlphaLine->from = 0;
    w->tweenAlphaLine->to = 1;
    w->tweenAlphaLine->duration = 0.4f;
    w->tweenAlphaLine->SetEnabled(false);
    w->tweenScaleMsg = prompt->AddComponent<platform::TweenScale>();
    w->tweenScaleMsg->from = {1, 1, 1};
    w->tweenScaleMsg->to = {1.06f, 1.06f, 1};
    w->tweenScaleMsg->duration = 0.7f;
    w->tweenScaleMsg->method = platform::TweenMethod::EaseInOut;
    // Ping-pong swells the prompt by 6 percent in 0.7 seconds and shrinks it back in the next 0.7,
    // a pulse of 1.4 seconds once enabled.
    w->tweenScaleMsg->style = platform::TweenStyle::PingPong;
    w->tweenScaleMsg->SetEnabled(false);
    GameObject* button = Child(*prompt, "Button");
    w->spriteBroadcast = Sprite(*button, "ui_title_button_1", 560, 170, 5);
    start->tweenTarget = button;
    w->labelMSG = CenteredLabel(*Child(*prompt, "Label", 0, 8), 50, true, kWhite, 6);
    // Long prompts shrink to stay on the button, clear of its rim (its shadow included).
    w->labelMSG->SetOverflow(UILabel::Overflow::ShrinkContent);
    // The drawn button is 560 by 170, so this box leaves 60 free at each side.
    w->labelMSG->SetSize(440, 80);
    w->labelMSG->effect = UILabel::Effect::Shadow;
    w->labelMSG->effectColor = {150, 30, 80, 200};
    w->labelMSG->effectDistance = 3;
    // Hidden last, once its children and tweens are in place; IntroWindow must activate it before
    // the prompt can show.
    prompt->SetActive(false);

    // Empty transforms that serve as parents for windows opened while the title is up.
    w->trsBaseAnchor = &Child(root, "BaseAnchor")->transform();
    w->trsPopupAnchor = &Child(root, "PopupAnchor")->transform();
}

}  // namespace

// These names must equal what each class returns from WindowName(), or UIManager will not find the
// open window when the same one is requested again.
void WindowResources::Register(platform::PrefabRegistry& prefabs) {
    prefabs.Register("MessageWindow", BuildMessageWindow);
    prefabs.Register("QuitWindow", BuildQuitWindow);
    prefabs.Register("SaveFailedWindow", BuildSaveFailedWindow);
    prefabs.Register("IntroWindow", BuildIntroWindow);
}
