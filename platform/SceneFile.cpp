/*
 * Turns a scene name into a tree of SceneNode values, and that tree into objects. Load checks the
 * name, reads the file and passes its text to Parse. The node helpers report bad data by throwing,
 * and Parse catches it, so one bad node replaces the whole scene with the placeholder. Build is a
 * separate step that only reads the definition.
 */
#include "platform/SceneFile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/GameObject.h"
#include "platform/LayerNames.h"
#include "platform/Log.h"
#include "platform/RigModelFile.h"
#include "platform/WorldSprite.h"

namespace platform {

namespace {

using Json = nlohmann::json;
constexpr int kMaxDepth = 16;

// Accepts names like "Room/Room_Default" but refuses "../x", "/x" and "C:x", which could lead out
// of the folder. The unsigned cast keeps UTF-8 bytes above 127 from counting as control
// characters.
bool SafeName(std::string_view n) {
    if (n.empty() || n.size() > 200 || n.front() == '/' || n.find("..") != std::string_view::npos) return false;
    for (char c : n)
        if (c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32) return false;
    return true;
}

void Pair(const Json& j, float& a, float& b) {
    if (!j.is_array() || j.size() != 2) throw std::invalid_argument("expected a pair of numbers");
    a = j[0].get<float>();
    b = j[1].get<float>();
}

Color ParseColor(const std::string& s) {
    // The length is checked first, so an empty string never reaches s[0] and the hex pairs below
    // are all present.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
        s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        throw std::invalid_argument("bad colour " + s);
    auto hex = [&](size_t at) { return static_cast<uint8_t>(std::stoi(s.substr(at, 2), nullptr, 16)); };
    // "#ff8000" gives 255, 128, 0 with alpha 255; a nine-character colour takes alpha from its
    // last pair.
    return {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : uint8_t{255}};
}

SceneNode ParseNode(const Json& j, float units, int depth) {
    // Top-level objects have depth 0, so 17 levels are accepted. This bounds the recursion here
    // and in BuildNode.
    if (depth > kMaxDepth) throw std::invalid_argument("objects nested too deep");
    SceneNode n;
    // The only required key: at throws when it is absent, while the others fall back to defaults.
    n.name = j.at("name").get<std::string>();
    n.sprite = j.value("sprite", std::string());
    n.tag = j.value("tag", std::string("Untagged"));
    const std::string layer = j.value("layer", std::string("Default"));
    n.layer = NameToLayer(layer);
    if (n.layer < 0) throw std::invalid_argument(n.name + ": unknown layer " + layer);
    if (j.contains("pos")) Pair(j["pos"], n.x, n.y);
    if (j.contains("size")) Pair(j["size"], n.w, n.h);
    if (j.contains("pivot")) Pair(j["pivot"], n.pivotX, n.pivotY);
    if (j.contains("scale")) Pair(j["scale"], n.scaleX, n.scaleY);
    n.rotation = j.value("rot", 0.0f);
    n.z = j.value("distance", 0.0f) * units;
    // Only lengths are scaled, once the pairs have been read: with units 0.001 a y of -300 becomes
    // -0.3. Pivot, scale and rotation are plain ratios or angles and stay as written.
    n.x *= units;
    n.y *= units;
    n.w *= units;
    n.h *= units;
    if (j.contains("tint")) n.tint = ParseColor(j["tint"].get<std::string>());
    for (const Json& c : j.value("children", Json::array())) n.children.push_back(ParseNode(c, units, depth + 1));
    return n;
}

// Creates the object before its children, since they attach to it and their positions are local to
// it. A node without a sprite still gets an object, so it can group others.
void BuildNode(const SceneNode& n, GameObject& parent) {
    GameObject* o = parent.CreateChild(n.name);
    o->tag = n.tag;
    o->layer = n.layer;
    Transform& t = o->transform();
    t.localPosition = {n.x, n.y, n.z};
    t.localEulerAngles = {0, 0, n.rotation};
    t.localScale = {n.scaleX, n.scaleY, 1};
    if (!n.sprite.empty()) {
        auto* s = o->AddComponent<WorldSprite>();
        s->spriteName = n.sprite;
        s->width = n.w;
        s->height = n.h;
        s->pivotX = n.pivotX;
        s->pivotY = n.pivotY;
        s->tint = n.tint;
    }
    for (const SceneNode& c : n.children) BuildNode(c, *o);
}

}  // namespace

// Keeps the requested name and sets the flag, so callers can build the result like any other scene
// yet tell it apart. The size of 0.3 is final, as no units are applied.
std::shared_ptr<SceneDef> SceneFile::Placeholder(std::string_view name) {
    auto d = std::make_shared<SceneDef>();
    d->name = std::string(name);
    d->placeholder = true;
    SceneNode n;
    n.name = "Placeholder";
    n.sprite = RigModelFile::kPlaceholderSprite;
    n.w = n.h = 0.3f;
    d->objects.push_back(n);
    return d;
}

std::shared_ptr<SceneDef> SceneFile::Load(std::string_view name) const {
    if (!SafeName(name)) {
        Log("scene: refused the name " + std::string(name));
        return Placeholder(name);
    }
    std::filesystem::path file = dir_ / std::string(name);
    // Appended rather than set as the extension, so a name with a dot keeps it: "Room.b" becomes
    // "Room.b.json".
    file += ".json";
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log("scene: cannot read " + file.string() + " (missing); showing a placeholder");
        return Placeholder(name);
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(name, text.str());
}

std::shared_ptr<SceneDef> SceneFile::Parse(std::string_view name, const std::string& json) const {
    // The false argument turns off exceptions, so malformed text comes back as a discarded value.
    const Json j = Json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log("scene: " + std::string(name) + " is not valid JSON; showing a placeholder");
        return Placeholder(name);
    }
    try {
        auto d = std::make_shared<SceneDef>();
        d->name = std::string(name);
        const float units = j.value("units", 1.0f);
        for (const Json& o : j.value("objects", Json::array())) d->objects.push_back(ParseNode(o, units, 0));
        return d;
    } catch (const std::exception& e) {
        Log("scene: " + std::string(name) + " is broken (" + e.what() + "); showing a placeholder");
        return Placeholder(name);
    }
}

void SceneFile::Build(const SceneDef& def, GameObject& root) {
    for (const SceneNode& n : def.objects) BuildNode(n, root);
}

}  // namespace platform
