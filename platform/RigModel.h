#pragma once
// A rigged 2D model: a tree of sprite parts with pivots, clips that move, turn, scale, fade and
// swap those parts with key frames and easing, touch areas, and the state machine that picks a
// clip per layer. Read from a model file (RigModelFile.h); posed by RigPose.h; drawn by RigView.h.
// Model units are design pixels at the camera's basic distance, y up.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/AnimatorDefinition.h"
#include "platform/DrawList.h"

namespace platform {

struct RigPart {
    std::string name;
    std::string sprite;  // empty: a pure joint that draws nothing
    int parent = -1;
    float x = 0, y = 0;           // the pivot's place in the parent's space
    float w = 0, h = 0;           // sprite size
    float pivotX = 0.5f, pivotY = 0.5f;  // pivot inside the sprite, 0..1 from the left and the top
    float rotation = 0;           // degrees, counter-clockwise
    float scaleX = 1, scaleY = 1;
    float alpha = 1;
    Color tint{};
    int order = 0;                // draw order; equal orders keep the tree order
};

enum class RigProperty { X, Y, Rotation, ScaleX, ScaleY, Alpha, Sprite };
enum class RigEase { Linear, In, Out, InOut, Step };

struct RigKey {
    float time = 0;
    float value = 0;
    std::string sprite;
    RigEase ease = RigEase::InOut;  // the ease from this key to the next
};

struct RigTrack {
    int part = 0;
    RigProperty property = RigProperty::Rotation;
    std::vector<RigKey> keys;  // sorted by time
};

struct RigClip {
    std::string name;
    float length = 1;
    bool loop = false;
    // Values are added to the rest pose (x, y, rotation) or multiply it (scales, alpha), so one
    // clip serves every costume built on the same skeleton. Sprite keys replace the sprite.
    std::vector<RigTrack> tracks;
};

// A touch area: a rectangle in the space of one part.
struct RigArea {
    std::string name;
    int part = 0;
    Rect rect;  // x, y of the lower-left corner, y up
};

struct RigModel {
    std::string name;
    bool placeholder = false;  // the file was missing or broken
    std::vector<RigPart> parts;
    std::vector<RigClip> clips;
    std::vector<RigArea> areas;
    std::shared_ptr<const AnimatorDefinition> animator;

    int PartIndex(const std::string& part) const;
    int ClipIndex(const std::string& clip) const;
    const RigArea* Area(const std::string& area) const;
};

}  // namespace platform
