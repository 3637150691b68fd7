/*
 * Checks that a sprite widget hands its own shader to its draw command and otherwise behaves like
 * a plain sprite. The fixture puts a UIRoot and one panel in place, Make adds widgets under that
 * panel, and Sprites draws a frame and returns its sprite commands. Tests change a widget and draw
 * again to see the effect.
 */
#include <gtest/gtest.h>

#include "UITestHelpers.h"
#include "platform/Engine.h"
#include "platform/UIPanel.h"
#include "platform/UIRoot.h"
#include "platform/UIShaderSprite.h"

namespace {

using platform::DrawSprite;
using platform::SpriteShader;
using platform::UIShaderSprite;

class UIShaderSpriteTest : public ::testing::Test {
protected:
    platform::FixedFrameClock clock{1.0f / 60.0f};
    platform::Engine engine{{.clock = &clock}};
    platform::GameObject* root = engine.CreateObject("UI Root");
    platform::UIPanel* panel = nullptr;

    void SetUp() override {
        root->AddComponent<platform::UIRoot>();
        panel = engine.CreateObject("window", &root->transform())->AddComponent<platform::UIPanel>();
    }
    UIShaderSprite* Make(const char* name) {
        auto* s = engine.CreateObject(name, &panel->gameObject().transform())->AddComponent<UIShaderSprite>();
        s->spriteName = name;
        s->SetSize(100, 100);
        return s;
    }
    // Draws a new frame on every call and returns the commands by value, so a result kept from
    // earlier does not show later changes.
    std::vector<DrawSprite> Sprites() { return uitest::All<DrawSprite>(engine.DrawNow()); }
};

TEST_F(UIShaderSpriteTest, EachWidgetDrawsWithItsOwnShaderAndNoneIsAPlainSprite) {
    Make("plain");
    Make("locked")->SetShader(SpriteShader::Grayscale);
    UIShaderSprite* glow = Make("glow");
    // Written straight to the field, without SetShader: drawing has to pick up the value either
    // way.
    glow->mShader = SpriteShader::Additive;  // as a resource sets it
    glow->SetColor({255, 200, 0, 128});
    // A plain sprite beside it keeps the default.
    auto* other =
        engine.CreateObject("other", &panel->gameObject().transform())->AddComponent<platform::UISprite>();
    other->spriteName = "other";

    const auto sprites = Sprites();
    ASSERT_EQ(sprites.size(), 4u);
    // All four widgets have the same depth, so the indexes follow the order of creation.
    EXPECT_EQ(sprites[0].sprite, "plain");
    EXPECT_EQ(sprites[0].shader, SpriteShader::None);
    EXPECT_EQ(sprites[1].shader, SpriteShader::Grayscale);
    EXPECT_EQ(sprites[2].shader, SpriteShader::Additive);
    // Everything else comes from the sprite as usual.
    EXPECT_EQ(sprites[2].tint, (platform::Color{255, 200, 0, 128}));
    EXPECT_FLOAT_EQ(sprites[2].rect.w, 100.0f);
    EXPECT_EQ(sprites[3].shader, SpriteShader::None);
}

TEST_F(UIShaderSpriteTest, SetShaderChangesTheNextFrame) {
    UIShaderSprite* s = Make("badge");
    // With at(), an empty list throws and fails the test instead of being read out of range.
    ASSERT_EQ(Sprites().at(0).shader, SpriteShader::None);
    s->SetShader(SpriteShader::Silhouette);
    EXPECT_EQ(s->mShader, SpriteShader::Silhouette);
    EXPECT_EQ(Sprites().at(0).shader, SpriteShader::Silhouette);
    s->SetShader(SpriteShader::None);
    EXPECT_EQ(Sprites().at(0).shader, SpriteShader::None);
}

TEST_F(UIShaderSpriteTest, FilledAndEmptySpritesFollowThePlainRules) {
    UIShaderSprite* gauge = Make("gauge");
    gauge->SetShader(SpriteShader::Grayscale);
    gauge->type = platform::UISprite::Type::Filled;
    gauge->fillAmount = 0.5f;
    UIShaderSprite* empty = Make("");
    empty->SetShader(SpriteShader::Additive);
    gauge->depth = 1;  // after the empty one, so a stray command from it would come first

    const auto sprites = Sprites();
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0].sprite, "gauge");
    EXPECT_FLOAT_EQ(sprites[0].fill, 0.5f);
    EXPECT_EQ(sprites[0].shader, SpriteShader::Grayscale);

    // A filled sprite with nothing to fill gives no command, whatever its shader.
    gauge->fillAmount = 0;
    EXPECT_TRUE(Sprites().empty());
}

}  // namespace
