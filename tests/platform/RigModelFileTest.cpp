/*
 * Follows rig models from JSON to drawn parts. Models are written to a temporary folder or passed
 * as text, merged with their base, posed by a clip and solved; a bad model must come back as a
 * one-part placeholder with a line in the log. The last test puts a model on an engine object and
 * reads its draw commands and touch areas. The expected numbers rest on the sizes, pivots and keys
 * of the shared base model, so a change there shifts them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <variant>

#include "platform/DrawContext.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/RigModelFile.h"
#include "platform/RigView.h"
#include "platform/WorldSprite.h"
#include "TempDir.h"

namespace {

using namespace platform;

// Positions run upwards from the parent's pivot, while a pivot's y counts down from the sprite's
// top: 1.0 puts the body and head above their pivots, and 0.0 hangs the arm below its own.
const char* kBase = R"({
  "parts": [
    {"name": "body", "sprite": "body", "size": [100, 200], "pivot": [0.5, 1.0]},
    {"name": "head", "parent": "body", "sprite": "head", "size": [80, 80], "pos": [0, 200], "pivot": [0.5, 1.0]},
    {"name": "arm", "parent": "body", "sprite": "arm", "size": [20, 100], "pos": [50, 180], "pivot": [0.5, 0.0], "order": -1}
  ],
  "clips": [
    {"name": "Wave", "length": 1.0, "loop": true,
     "tracks": [{"part": "arm", "prop": "rot", "keys": [[0, 0, "linear"], [0.5, 90, "linear"], [1.0, 0]]},
                {"part": "head", "prop": "sprite", "keys": [[0, "head"], [0.5, "head_blink"]]}]}
  ],
  "areas": {"HeadCollider": {"part": "head", "rect": [-40, 0, 80, 80]}}
})";

TEST(RigModelFile, BaseIsExtendedAndClipsPoseTheParts) {
    TempDir dir;
    std::filesystem::create_directories(dir.Path() / "Character");
    std::ofstream(dir.Path() / "Character" / "Base.json") << kBase;
    // The base is named from the root folder, not relative to this model's folder. Both streams
    // are temporaries, closed and flushed when their statement ends, so the files are complete
    // before Load reads them.
    std::ofstream(dir.Path() / "Character" / "Red.json")
        << R"({"base": "Character/Base", "tints": {"body": "#ff000080"}, "sprites": {"head": "head_red"},
              "parts": [{"name": "hat", "parent": "head", "sprite": "hat", "size": [60, 30], "pos": [0, 80]}]})";
    RigModelFile files(dir.Path());
    auto m = files.Load("Character/Red");
    ASSERT_FALSE(m->placeholder);
    ASSERT_EQ(m->parts.size(), 4u);
    // The last two digits are the alpha: 0x80 is 128.
    EXPECT_EQ(m->parts[0].tint, (Color{255, 0, 0, 128}));
    EXPECT_EQ(m->parts[1].sprite, "head_red");
    // The three base parts keep indices 0 to 2, so the added hat is 3 and its parent, the head, is
    // 1.
    EXPECT_EQ(m->parts[3].parent, 1);

    RigPose pose;
    pose.Reset(*m);
    pose.ApplyClip(*m, m->clips[0], 0.25f);
    pose.Solve(*m);
    // 0.25 s is halfway between the keys at 0 and 0.5, which gives half of 90.
    EXPECT_NEAR(pose.parts()[2].rotation, 45.0f, 1e-4f);
    // The clip's sprite key replaces the model's own head_red.
    EXPECT_EQ(*pose.parts()[1].sprite, "head");
    pose.Reset(*m);
    pose.ApplyClip(*m, m->clips[0], 1.6f);  // loops: 0.6 s
    // 0.1 s past the key at 0.5: 90 - 90 * 0.1 / 0.5 = 72.
    EXPECT_NEAR(pose.parts()[2].rotation, 72.0f, 1e-3f);
    EXPECT_EQ(*pose.parts()[1].sprite, "head_blink");
    pose.Solve(*m);
    // The hat sits on the head, 280 above the body's pivot.
    float x = 0, y = 0;
    pose.parts()[3].model.Apply(0, 0, x, y);
    EXPECT_FLOAT_EQ(y, 280.0f);
}

TEST(RigModelFile, BrokenOrMissingModelsLogAndGiveAPlaceholder) {
    TempDir dir;
    std::ofstream(dir.Path() / "Unreadable.json") << "{ not json";
    struct Case {
        const char* name;
        const char* json;  // null: load the file of that name
        const char* logged;
    } cases[] = {
        {"Missing", nullptr, "missing"},
        {"Unreadable", nullptr, "not valid JSON"},
        {"../Escape", nullptr, "refused"},
        {"Orphan", R"({"parts": [{"name": "a"}, {"name": "b", "parent": "zz"}]})", "parent zz"},
        {"BadTrack", R"({"parts": [{"name": "a"}], "clips": [{"name": "c", "tracks": [{"part": "q", "prop": "x", "keys": []}]}]})", "no part q"},
        {"BadColour", R"({"parts": [{"name": "a", "tint": "red"}]})", "bad colour"},
        {"BadType", R"({"parts": [{"name": "a", "size": "big"}]})", "BadType is broken"},
        {"NoBase", R"({"base": "Gone", "parts": []})", "base Gone"},
        {"Empty", R"({})", "no parts"},
        {"ZeroClip", R"({"parts": [{"name": "a"}], "clips": [{"name": "c", "length": 0}]})", "length"},
    };
    RigModelFile files(dir.Path());
    for (const Case& c : cases) {
        // A new capture for each case, so a message logged by an earlier one cannot satisfy this
        // check.
        LogCapture log;
        auto m = c.json ? files.Parse(c.name, c.json) : files.Load(c.name);
        EXPECT_TRUE(m->placeholder) << c.name;
        ASSERT_EQ(m->parts.size(), 1u) << c.name;
        EXPECT_EQ(m->parts[0].sprite, RigModelFile::kPlaceholderSprite);
        EXPECT_TRUE(log.Contains(c.logged)) << c.name << ": " << log.Text();
    }
}

TEST(RigView, DrawsPartsInOrderAndHitsTouchAreasWhereTheyAreDrawn) {
    // The folder need not exist: the model is parsed from memory and names no base.
    RigModelFile files("/nonexistent");
    auto m = files.Parse("Test", kBase);
    ASSERT_FALSE(m->placeholder);
    Engine engine;
    GameObject* o = engine.CreateObject("Streamer");
    o->transform().localPosition = {100, -200, 0};  // interface space: design (640, 1160)
    auto* view = o->AddComponent<RigView>(m);
    const DrawList& list = engine.DrawNow();
    ASSERT_EQ(list.commands.size(), 3u);
    const auto& arm = std::get<DrawSprite>(list.commands[0]);  // order -1 comes first
    EXPECT_EQ(arm.sprite, "arm");
    const auto& body = std::get<DrawSprite>(list.commands[1]);
    // The body's pivot, at (640, 1160), is the middle of its bottom edge: x is 640 - 100 / 2, y is
    // 1160 - 200.
    EXPECT_FLOAT_EQ(body.rect.x, 590.0f);
    EXPECT_FLOAT_EQ(body.rect.y, 960.0f);
    EXPECT_FLOAT_EQ(body.rect.w, 100.0f);
    // The head area spans 80 x 80 above the body: design x 600..680, y 880..960.
    EXPECT_TRUE(view->AreaContains("HeadCollider", 640, 900));
    // 40 below the area's lower edge, although still over the body's sprite.
    EXPECT_FALSE(view->AreaContains("HeadCollider", 640, 1000));
    EXPECT_FALSE(view->AreaContains("BodyCollider", 640, 1000));  // not in this model

    // A part turned 90 degrees counter-clockwise turns the same way on screen.
    o->transform().localEulerAngles.z = 90;
    const DrawList& turned = engine.DrawNow();
    // Interface y points up and design y points down, so the angle changes sign.
    EXPECT_NEAR(std::get<DrawSprite>(turned.commands[1]).rotationDeg, -90.0f, 1e-3f);
    EXPECT_FALSE(std::get<DrawSprite>(turned.commands[1]).flipX);
    o->transform().localEulerAngles.z = 0;
    o->transform().localScale = {-1, 1, 1};
    EXPECT_TRUE(std::get<DrawSprite>(engine.DrawNow().commands[1]).flipX);
}

}  // namespace
