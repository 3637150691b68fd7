/*
 * Builds the animated title logos as prefabs, one per resource name. Register stores a builder for
 * each name; when it runs, it creates the plate, underline, letters, badge and microphone under
 * the given root and hands their tweens, all disabled, to a TitleAnimController on that root.
 * Letters and StyleOf both choose by name and fall back to the English logo, so a name added to
 * Register alone shows the English text in the untiled style.
 */
#include "shell/TitleLogoResources.h"

#include <string>

#include "platform/Engine.h"
#include "platform/TweenPosition.h"
#include "platform/TweenScale.h"
#include "platform/UIBuild.h"
#include "platform/UILabel.h"
#include "platform/UISprite.h"
#include "shell/TitleAnimController.h"

namespace {

using platform::Color;
using platform::GameObject;
using platform::UILabel;
using platform::UISprite;

// Indexed by letter number modulo 4, as is kTiles, so both arrays must keep at least four entries.
constexpr Color kLetterColors[] = {
    {255, 111, 165, 255}, {255, 160, 40, 255}, {40, 185, 170, 255}, {90, 160, 240, 255}};
constexpr const char* kTiles[] = {"ui_logo_tile_1", "ui_logo_tile_2", "ui_logo_tile_3", "ui_logo_tile_4"};
constexpr float kRowY = 20;
constexpr float kWordGap = 36;

struct LogoStyle {
    bool tiles;      // letters on coloured tiles (scripts of square glyphs)
    float tileSize;  // tile side, design units
    float fontSize;
    float waitWordTime;
};

// The last line serves the names not matched above, here English and Thai. Its tileSize of 0 has
// no effect because BuildLogo reads that field only when tiles is true.
LogoStyle StyleOf(std::string_view name) {
    if (name == "TitleAnim_Kor") return {true, 108, 76, 0.07f};
    if (name == "TitleAnim_Jpn") return {true, 92, 64, 0.06f};
    if (name == "TitleAnim_Twn") return {true, 150, 100, 0.1f};
    return {false, 0, 112, 0.05f};
}

using platform::build::Sprite;

// Grows the object from nothing to full size. The tween starts disabled so that the logo's parts
// do not all pop in as soon as the tree exists.
platform::TweenScale* PopTween(GameObject& o) {
    auto* t = o.AddComponent<platform::TweenScale>();
    t->from = {0, 0, 0};
    t->to = {1, 1, 1};
    t->duration = TitleAnimController::kPopSeconds;
    t->method = platform::TweenMethod::EaseOut;
    t->SetEnabled(false);
    return t;
}

platform::TweenPosition* SlideTween(GameObject& o, platform::Vector3 from, platform::Vector3 to) {
    // The object is built at its resting place, so its layout is right even if the tween is never
    // run.
    o.transform().localPosition = to;
    auto* t = o.AddComponent<platform::TweenPosition>();
    t->from = from;
    t->to = to;
    t->duration = TitleAnimController::kPopSeconds;
    t->method = platform::TweenMethod::EaseOut;
    t->SetEnabled(false);
    return t;
}

void BuildLogo(GameObject& root, std::string_view name) {
    auto* c = root.AddComponent<TitleAnimController>();
    const LogoStyle style = StyleOf(name);
    c->waitWordTime = style.waitWordTime;

    GameObject* plate = root.CreateChild("Plate");
    Sprite(*plate, "ui_logo_plate", 940, 360, 10);
    c->tweenSBG = PopTween(*plate);

    GameObject* under = root.CreateChild("Underline");
    under->transform().localPosition = {0, -112, 0};
    Sprite(*under, "ui_logo_underline", 760, 44, 11);
    c->tweenSUnderWord = PopTween(*under);

    // Letters: first made, then laid out centred by their measured (or tile) widths.
    GameObject* letters = root.CreateChild("Letters");
    struct Placed {
        GameObject* obj;
        float width;
    };
    std::vector<Placed> placed;
    float total = 0;
    int index = 0;
    for (std::string_view letter : TitleLogoResources::Letters(name)) {
        if (letter.empty()) {
            // A gap has no object and no tween, only a width. It also leaves index alone, so
            // object names and the colour cycle run on across words.
            placed.push_back({nullptr, kWordGap});
            total += kWordGap;
            continue;
        }
        GameObject* l = letters->CreateChild("Letter_" + std::to_string(index));
        const Color color = kLetterColors[index % 4];
        float width;
        if (style.tiles) {
            // Tiles are a tenth taller than wide, and the glyph sits slightly above the tile's
            // centre.
            Sprite(*l->CreateChild("Tile"), kTiles[index % 4], style.tileSize, style.tileSize * 1.1f, 12);
            GameObject* glyph = l->CreateChild("Glyph");
            glyph->transform().localPosition = {0, style.tileSize * 0.05f, 0};
            auto* lbl = glyph->AddComponent<UILabel>();
            lbl->SetFontSize(style.fontSize);
            lbl->SetBold(true);
            lbl->SetColor({255, 255, 255, 255});
            lbl->depth = 13;
            lbl->SetText(std::string(letter));
            width = style.tileSize + 4;
        } else {
            auto* lbl = l->AddComponent<UILabel>();
            lbl->SetFontSize(style.fontSize);
            lbl->SetBold(true);
            lbl->SetColor(color);
            lbl->effect = UILabel::Effect::Shadow;
            lbl->effectColor = {70, 40, 130, 255};
            lbl->effectDistance = 5;
            lbl->depth = 13;
            lbl->SetText(std::string(letter));
            // The label must have its size, style and text before its width is read, since the
            // layout below depends on the measured value.
            width = lbl->width() + 2;
        }
        c->tweenSWords.push_back(PopTween(*l));
        placed.push_back({l, width});
        total += width;
        ++index;
    }
    // Names too wide for the plate are scaled down to fit.
    const float room = 800;
    // Japanese has nine tiles of 92 + 4, total 864, so fit is 800 / 864, about 0.93. Chinese has
    // four of 150 + 4, total 616, and keeps scale 1.
    const float fit = total > room ? room / total : 1.0f;
    letters->transform().localScale = {fit, fit, 1};
    // x is the left edge of the next letter. For the Chinese logo it starts at -308, which puts
    // the four centres at -231, -77, 77 and 231. The scale sits on the parent, so these positions
    // stay unscaled.
    float x = -total * 0.5f;
    for (const Placed& p : placed) {
        if (p.obj) p.obj->transform().localPosition = {x + p.width * 0.5f, kRowY, 0};
        x += p.width;
    }

    GameObject* live = root.CreateChild("Live");
    Sprite(*live, "ui_logo_live", 240, 100, 14);
    c->tweenPLive = SlideTween(*live, {560, 190, 0}, {330, 190, 0});

    GameObject* mic = root.CreateChild("Mic");
    Sprite(*mic, "ui_logo_mic", 150, 240, 14);
    c->tweenPMic = SlideTween(*mic, {-470, -400, 0}, {-470, -150, 0});
}

}  // namespace

// The views point at string literals, so they remain valid after the vector is gone.
std::vector<std::string_view> TitleLogoResources::Letters(std::string_view name) {
    if (name == "TitleAnim_Kor") return {"스", "트", "리", "머", "", "라", "이", "프"};
    if (name == "TitleAnim_Jpn") return {"ス", "ト", "リ", "ー", "マ", "ー", "ラ", "イ", "フ"};
    if (name == "TitleAnim_Twn") return {"直", "播", "人", "生"};
    // English, and Thai: the shipped font has no Thai glyphs, so the Latin name stands in.
    return {"S", "T", "R", "E", "A", "M", "E", "R", "", "L", "I", "F", "E"};
}

void TitleLogoResources::Register(platform::PrefabRegistry& prefabs) {
    // Each builder holds its own std::string copy of the name, so it does not depend on the loop
    // variable when it runs later.
    for (const char* name :
         {"TitleAnim_Kor", "TitleAnim_Eng", "TitleAnim_Jpn", "TitleAnim_Twn", "TitleAnim_Tha"})
        prefabs.Register(name, [n = std::string(name)](GameObject& root) { BuildLogo(root, n); });
}
