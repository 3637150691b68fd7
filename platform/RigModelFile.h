#pragma once
// Reads rig models from JSON files under a models folder: "Character/Costume_1" is
// "<folder>/Character/Costume_1.json". A missing or broken file gives one clear log line and a
// placeholder model (a single visible part), never a crash. Format (every field optional unless
// marked; units are design pixels at the basic camera distance, y up, angles in degrees):
//
//   {
//     "base": "Character/Streamer",          // start from that model, then apply this file
//     "parts": [                             // parents before children; a part of an existing
//       {"name": "head",                     //   name (from the base) takes only the given fields
//        "parent": "body",                   // required for all but roots
//        "sprite": "chr_head", "size": [w, h], "pos": [x, y], "pivot": [0.5, 0.9],
//        "rot": 0, "scale": [1, 1], "alpha": 1, "tint": "#ffd7e4", "order": 10}
//     ],
//     "tints":   {"hair_back": "#6a4cff"},   // shorthand: recolour parts
//     "sprites": {"top": "chr_top_hoodie"},  // shorthand: swap parts' sprites
//     "clips": [                             // a clip of an existing name replaces it
//       {"name": "Clapping", "length": 1.0, "loop": false,
//        "tracks": [{"part": "arm_l", "prop": "rot",            // x y rot sx sy alpha sprite
//                    "keys": [[0, 0], [0.25, 30, "out"], [0.5, 0]]},   // [time, value, ease]
//                   {"part": "mouth", "prop": "sprite", "keys": [[0, "chr_mouth_open"]]}]}
//     ],                                     // eases: linear in out inout (default) step
//     "areas": {"HeadCollider": {"part": "head", "rect": [x, y, w, h]}},
//     "animator": {                          // without it, the game supplies its own
//       "parameters": [{"name": "Animation", "type": "int"}],     // int float bool trigger
//       "layers": [{"name": "Animation", "default": "Idle",
//                   "states": [{"name": "Idle", "clip": "Idle"}],  // length/loop from the clip
//                   "transitions": [{"from": "", "to": "Idle", "exitTime": -1,
//                                    "when": [["Animation", "==", 0]]}]}]}   // == != > < true false
//   }
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/RigModel.h"

namespace platform {

class RigModelFile {
public:
    explicit RigModelFile(std::filesystem::path modelsDir) : dir_(std::move(modelsDir)) {}

    // The model of that resource name; a placeholder (placeholder == true) when it cannot be read.
    std::shared_ptr<RigModel> Load(std::string_view name) const;
    // The same from JSON text (tests, tools); `name` is used for log lines and for "base" look-ups.
    std::shared_ptr<RigModel> Parse(std::string_view name, const std::string& json) const;

    // The sprite a placeholder part shows.
    static constexpr const char* kPlaceholderSprite = "rig_placeholder";
    static std::shared_ptr<RigModel> Placeholder(std::string_view name);

    const std::filesystem::path& dir() const { return dir_; }

private:
    std::shared_ptr<RigModel> LoadDepth(std::string_view name, int depth) const;
    std::shared_ptr<RigModel> ParseDepth(std::string_view name, const std::string& json, int depth) const;
    std::filesystem::path dir_;
};

// Each state's length and loop flag from the model's clip it plays (states without a clip keep
// theirs); a state whose clip the model lacks is logged once.
void FitStatesToClips(AnimatorDefinition& def, const RigModel& model);

}  // namespace platform
