/*
 * Turns JSON text into a RigModel, one inheritance step at a time. A name is checked, its file is
 * read within a size limit, and the parsed object is laid over a copy of its base, which is loaded
 * the same way one level deeper. Parts come first, because clips, areas and the tint and sprite
 * shorthands name parts that must already have an index. The parse helpers throw on bad content,
 * and one catch in ParseDepth turns that into a logged placeholder. FitStatesToClips is a separate
 * step that copies clip timing into an animator.
 */
#include "platform/RigModelFile.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/Log.h"

namespace platform {

namespace {

using Json = nlohmann::json;
// Up to four bases may stand below the requested model. The limit also ends a file that names
// itself as its base, directly or in a circle.
constexpr int kMaxBaseDepth = 4;
constexpr std::uintmax_t kMaxFileBytes = 4u << 20;

// Refuses names that could climb out of the models folder: "Character/Costume_1" passes, while
// "../x", "/x" and "a//b" do not.
bool SafeName(std::string_view n) {
    if (n.empty() || n.size() > 200 || n.front() == '/') return false;
    size_t start = 0;
    // The bound is <= so that a trailing slash is noticed: for "a/" start reaches 2, the size, and
    // the empty last segment is refused.
    while (start <= n.size()) {
        const size_t end = std::min(n.find('/', start), n.size());
        const std::string_view seg = n.substr(start, end - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        start = end + 1;
    }
    return std::none_of(n.begin(), n.end(), [](char c) { return c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32; });
}

uint8_t Hex2(const std::string& s, size_t at) { return static_cast<uint8_t>(std::stoi(s.substr(at, 2), nullptr, 16)); }

// "#rrggbb" or "#rrggbbaa".
Color ParseColor(const Json& j) {
    const std::string s = j.get<std::string>();
    // All digits are checked before Hex2 runs, because stoi alone would accept a pair such as "1g"
    // by stopping at the first bad character.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
        s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        throw std::invalid_argument("bad colour " + s);
    // "#ffd7e4" gives 255, 215, 228 and, with no fourth pair, alpha 255.
    return {Hex2(s, 1), Hex2(s, 3), Hex2(s, 5), s.size() == 9 ? Hex2(s, 7) : uint8_t{255}};
}

void Pair(const Json& j, float& a, float& b) {
    if (!j.is_array() || j.size() != 2) throw std::invalid_argument("expected a pair of numbers");
    a = j[0].get<float>();
    b = j[1].get<float>();
}

// Writes only the fields present in the JSON, so the same code fills a new part and patches an
// inherited one. An empty "parent" text makes the part a root.
void ApplyPart(RigModel& m, RigPart& p, const Json& j) {
    if (j.contains("parent")) {
        const std::string parent = j["parent"].get<std::string>();
        p.parent = parent.empty() ? -1 : m.PartIndex(parent);
        if (!parent.empty() && p.parent < 0) throw std::invalid_argument("part " + p.name + ": parent " + parent + " must come first");
    }
    if (j.contains("sprite")) p.sprite = j["sprite"].get<std::string>();
    if (j.contains("size")) Pair(j["size"], p.w, p.h);
    if (j.contains("pos")) Pair(j["pos"], p.x, p.y);
    if (j.contains("pivot")) Pair(j["pivot"], p.pivotX, p.pivotY);
    if (j.contains("rot")) p.rotation = j["rot"].get<float>();
    if (j.contains("scale")) Pair(j["scale"], p.scaleX, p.scaleY);
    if (j.contains("alpha")) p.alpha = j["alpha"].get<float>();
    if (j.contains("tint")) p.tint = ParseColor(j["tint"]);
    if (j.contains("order")) p.order = j["order"].get<int>();
}

RigProperty ParseProperty(const std::string& s) {
    static const std::pair<const char*, RigProperty> kNames[] = {
        {"x", RigProperty::X},           {"y", RigProperty::Y},   {"rot", RigProperty::Rotation},
        {"sx", RigProperty::ScaleX},     {"sy", RigProperty::ScaleY}, {"alpha", RigProperty::Alpha},
        {"sprite", RigProperty::Sprite}};
    for (const auto& [n, p] : kNames)
        if (s == n) return p;
    throw std::invalid_argument("unknown property " + s);
}

RigEase ParseEase(const std::string& s) {
    static const std::pair<const char*, RigEase> kNames[] = {{"linear", RigEase::Linear}, {"in", RigEase::In},
                                                            {"out", RigEase::Out},       {"inout", RigEase::InOut},
                                                            {"step", RigEase::Step}};
    for (const auto& [n, e] : kNames)
        if (s == n) return e;
    throw std::invalid_argument("unknown ease " + s);
}

// Tracks store part indices, not names, so the model's parts must be complete before a clip is
// parsed.
RigClip ParseClip(const RigModel& m, const Json& j) {
    RigClip c;
    c.name = j.at("name").get<std::string>();
    c.length = j.value("length", 1.0f);
    c.loop = j.value("loop", false);
    if (!(c.length > 0)) throw std::invalid_argument("clip " + c.name + ": length must be above 0");
    for (const Json& tj : j.value("tracks", Json::array())) {
        RigTrack t;
        const std::string part = tj.at("part").get<std::string>();
        t.part = m.PartIndex(part);
        if (t.part < 0) throw std::invalid_argument("clip " + c.name + ": no part " + part);
        t.property = ParseProperty(tj.at("prop").get<std::string>());
        for (const Json& kj : tj.at("keys")) {
            if (!kj.is_array() || kj.size() < 2) throw std::invalid_argument("clip " + c.name + ": a key is [time, value]");
            RigKey k;
            k.time = kj[0].get<float>();
            if (t.property == RigProperty::Sprite)
                k.sprite = kj[1].get<std::string>();
            else
                k.value = kj[1].get<float>();
            if (kj.size() > 2) k.ease = ParseEase(kj[2].get<std::string>());
            t.keys.push_back(std::move(k));
        }
        // KeyAt does a binary search by time, so the keys must be sorted. The stable sort keeps
        // file order for equal times: with [1, 10] then [1, 20], the value at time 1 is 20.
        std::stable_sort(t.keys.begin(), t.keys.end(), [](const RigKey& a, const RigKey& b) { return a.time < b.time; });
        c.tracks.push_back(std::move(t));
    }
    return c;
}

AnimConditionOp ParseOp(const std::string& s) {
    static const std::pair<const char*, AnimConditionOp> kOps[] = {
        {"==", AnimConditionOp::Equals}, {"!=", AnimConditionOp::NotEquals}, {">", AnimConditionOp::Greater},
        {"<", AnimConditionOp::Less},    {"true", AnimConditionOp::IsTrue},   {"false", AnimConditionOp::IsFalse}};
    for (const auto& [n, o] : kOps)
        if (s == n) return o;
    throw std::invalid_argument("unknown condition " + s);
}

AnimParamType ParseParamType(const std::string& s) {
    if (s == "int") return AnimParamType::Int;
    if (s == "float") return AnimParamType::Float;
    if (s == "bool") return AnimParamType::Bool;
    if (s == "trigger") return AnimParamType::Trigger;
    throw std::invalid_argument("unknown parameter type " + s);
}

// State and parameter names are kept as text and not matched against each other here. A state's
// length and loop fall back to 1 and true until FitStatesToClips sets them from a clip.
std::shared_ptr<AnimatorDefinition> ParseAnimator(const Json& j) {
    auto def = std::make_shared<AnimatorDefinition>();
    for (const Json& pj : j.value("parameters", Json::array()))
        def->parameters.push_back({pj.at("name").get<std::string>(), ParseParamType(pj.value("type", std::string("int"))),
                                   pj.value("default", 0.0f)});
    for (const Json& lj : j.value("layers", Json::array())) {
        AnimLayer layer;
        layer.name = lj.at("name").get<std::string>();
        layer.defaultState = lj.value("default", std::string());
        for (const Json& sj : lj.value("states", Json::array()))
            layer.states.push_back({sj.at("name").get<std::string>(), sj.value("length", 1.0f), sj.value("loop", true),
                                    sj.value("clip", std::string())});
        for (const Json& tj : lj.value("transitions", Json::array())) {
            AnimTransition t;
            t.from = tj.value("from", std::string());
            t.to = tj.at("to").get<std::string>();
            t.exitTime = tj.value("exitTime", -1.0f);
            for (const Json& cj : tj.value("when", Json::array())) {
                if (!cj.is_array() || cj.size() < 2) throw std::invalid_argument("a condition is [param, op, value]");
                // A condition of two items, such as one with "true", gets the value 0.
                t.conditions.push_back({cj[0].get<std::string>(), ParseOp(cj[1].get<std::string>()),
                                        cj.size() > 2 ? cj[2].get<float>() : 0.0f});
            }
            layer.transitions.push_back(std::move(t));
        }
        def->layers.push_back(std::move(layer));
    }
    return def;
}

}  // namespace

// Reads no file, so the failure paths can return it. The 260 by 260 part has its pivot at the
// bottom centre and covers x -130..130 and y 0..260; the two areas split that into an upper and a
// lower half.
std::shared_ptr<RigModel> RigModelFile::Placeholder(std::string_view name) {
    auto m = std::make_shared<RigModel>();
    m->name = std::string(name);
    m->placeholder = true;
    RigPart p;
    p.name = "placeholder";
    p.sprite = kPlaceholderSprite;
    p.w = 260;
    p.h = 260;
    p.pivotY = 1.0f;  // stands on its origin
    m->parts.push_back(p);
    m->areas.push_back({"HeadCollider", 0, {-130, 130, 260, 130}});
    m->areas.push_back({"BodyCollider", 0, {-130, 0, 260, 130}});
    return m;
}

std::shared_ptr<RigModel> RigModelFile::Load(std::string_view name) const { return LoadDepth(name, 0); }

std::shared_ptr<RigModel> RigModelFile::Parse(std::string_view name, const std::string& json) const {
    return ParseDepth(name, json, 0);
}

std::shared_ptr<RigModel> RigModelFile::LoadDepth(std::string_view name, int depth) const {
    if (!SafeName(name)) {
        Log("model: refused the name " + std::string(name));
        return Placeholder(name);
    }
    std::filesystem::path file = dir_ / std::string(name);
    // Appended rather than set with replace_extension, so a dot in the name survives: "Hat.v2"
    // becomes "Hat.v2.json".
    file += ".json";
    std::error_code ec;
    // The error_code form reports a missing file without throwing, and checking the size first
    // keeps an oversized file from being read at all.
    const auto bytes = std::filesystem::file_size(file, ec);
    if (ec || bytes > kMaxFileBytes) {
        Log("model: cannot read " + file.string() + (ec ? " (missing)" : " (too large)") + "; showing a placeholder");
        return Placeholder(name);
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    // If the file could not be opened after all, the text is empty and ParseDepth rejects it as
    // invalid JSON.
    text << in.rdbuf();
    return ParseDepth(name, text.str(), depth);
}

std::shared_ptr<RigModel> RigModelFile::ParseDepth(std::string_view name, const std::string& json, int depth) const {
    const Json j = Json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded() || !j.is_object()) {
        Log("model: " + std::string(name) + " is not valid JSON; showing a placeholder");
        return Placeholder(name);
    }
    try {
        auto m = std::make_shared<RigModel>();
        if (j.contains("base")) {
            const std::string base = j["base"].get<std::string>();
            if (depth >= kMaxBaseDepth) throw std::invalid_argument("too many nested bases at " + base);
            auto b = LoadDepth(base, depth + 1);
            // A placeholder lacks the parts this file builds on, so the failure is passed up: each
            // model along the chain becomes a placeholder in turn.
            if (b->placeholder) throw std::invalid_argument("its base " + base + " could not be read");
            *m = *b;
        }
        m->name = std::string(name);
        for (const Json& pj : j.value("parts", Json::array())) {
            const std::string pname = pj.at("name").get<std::string>();
            const int at = m->PartIndex(pname);
            // Patching in place keeps the part's index. Inherited tracks, areas and child parts
            // refer to it by that index, so parts must not be removed or reordered here.
            if (at >= 0) {
                ApplyPart(*m, m->parts[static_cast<size_t>(at)], pj);
                continue;
            }
            RigPart p;
            p.name = pname;
            // Defaults are set before ApplyPart so that given fields win. The third part gets
            // order 2 and draws over the two before it; without a "parent" field it hangs on part
            // 0.
            p.order = static_cast<int>(m->parts.size());
            if (!pj.contains("parent") && !m->parts.empty()) p.parent = 0;
            ApplyPart(*m, p, pj);
            m->parts.push_back(std::move(p));
        }
        auto part = [&](const std::string& n) -> RigPart& {
            const int i = m->PartIndex(n);
            if (i < 0) throw std::invalid_argument("no part " + n);
            return m->parts[static_cast<size_t>(i)];
        };
        // value() returns a copy: keep it alive while its items are walked.
        const Json tints = j.value("tints", Json::object()), sprites = j.value("sprites", Json::object()),
                   areas = j.value("areas", Json::object());
        // The shorthands run after the parts and so win over a tint or sprite given there. An
        // unknown name throws, which makes the whole model a placeholder.
        for (const auto& [pn, c] : tints.items()) part(pn).tint = ParseColor(c);
        for (const auto& [pn, s] : sprites.items()) part(pn).sprite = s.get<std::string>();
        for (const Json& cj : j.value("clips", Json::array())) {
            RigClip c = ParseClip(*m, cj);
            // Tracks are not merged: the new clip takes over the old one's slot as a whole.
            const int at = m->ClipIndex(c.name);
            if (at >= 0)
                m->clips[static_cast<size_t>(at)] = std::move(c);
            else
                m->clips.push_back(std::move(c));
        }
        for (const auto& [an, aj] : areas.items()) {
            RigArea a;
            a.name = an;
            a.part = m->PartIndex(aj.at("part").get<std::string>());
            if (a.part < 0) throw std::invalid_argument("area " + an + ": no such part");
            const Json& r = aj.at("rect");
            if (!r.is_array() || r.size() != 4) throw std::invalid_argument("area " + an + ": rect is [x, y, w, h]");
            a.rect = {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
            // Area() returns the first match, so an inherited area left in the list would hide the
            // new one.
            std::erase_if(m->areas, [&a](const RigArea& o) { return o.name == a.name; });  // not `an`: clang 14 cannot capture a structured binding
            m->areas.push_back(a);
        }
        // A given animator replaces the inherited one entirely; otherwise the pointer copied from
        // the base stays.
        if (j.contains("animator")) m->animator = ParseAnimator(j["animator"]);
        if (m->parts.empty()) throw std::invalid_argument("it has no parts");
        return m;
    } catch (const std::exception& e) {
        // Errors from at() and get() on absent fields or wrong types land here too, since the JSON
        // library's exceptions derive from std::exception.
        Log("model: " + std::string(name) + " is broken (" + e.what() + "); showing a placeholder");
        return Placeholder(name);
    }
}

// Changes def in place. A state without a clip name looks for a clip named like itself, the same
// fallback RigPose::Evaluate uses, so the timing belongs to the clip that is posed.
void FitStatesToClips(AnimatorDefinition& def, const RigModel& model) {
    std::set<std::string> missing;
    for (AnimLayer& layer : def.layers)
        for (AnimState& s : layer.states) {
            const int c = model.ClipIndex(s.clip.empty() ? s.name : s.clip);
            if (c < 0) {
                // A placeholder has no clips, so logging here would just list every state. The set
                // names a clip once even when several states share it.
                if (!model.placeholder) missing.insert(s.clip.empty() ? s.name : s.clip);
                continue;
            }
            s.length = model.clips[static_cast<size_t>(c)].length;
            s.loop = model.clips[static_cast<size_t>(c)].loop;
        }
    if (!missing.empty()) {
        std::string line = "model: " + model.name + " has no clip for";
        for (const auto& n : missing) line += " " + n;
        Log(line);
    }
}

}  // namespace platform
