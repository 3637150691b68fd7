/*
 * Works out where the parts of a rig stand at one moment. Evaluate starts from the rest pose, lays
 * each layer's current clip over it in layer order, then solves the parent-relative values into
 * model-space matrices. The pose keeps pointers to sprite names inside the model, so the model
 * must stay alive and unchanged while the pose is read. The name look-ups of RigModel are here as
 * well.
 */
#include "platform/RigPose.h"

#include <algorithm>
#include <cmath>

#include "platform/AnimationStateMachine.h"

namespace platform {

namespace {

// Maps progress u between two keys to the share of the change already made. At u = 0.25, In gives
// 0.0625, Out 0.4375 and InOut 0.15625. Step stays at 0, so the value holds until the next key
// takes over.
float Ease(RigEase e, float u) {
    switch (e) {
        case RigEase::Linear: return u;
        case RigEase::In: return u * u;
        case RigEase::Out: return 1 - (1 - u) * (1 - u);
        case RigEase::InOut: return u * u * (3 - 2 * u);
        case RigEase::Step: return 0;
    }
    return u;
}

// The last key at or before time (0 when time is before every key).
size_t KeyAt(const RigTrack& track, float time) {
    const auto it = std::upper_bound(track.keys.begin(), track.keys.end(), time,
                                     [](float t, const RigKey& k) { return t < k.time; });
    return it == track.keys.begin() ? 0 : static_cast<size_t>(it - track.keys.begin()) - 1;
}

}  // namespace

// Holds the first value before the first key and the last value after the last. With keys [0, 0],
// [0.25, 30, "out"], [0.5, 0], time 0.375 gives u = 0.5, eased to 0.75, so 30 - 22.5 = 7.5.
float SampleTrack(const RigTrack& track, float time) {
    if (track.keys.empty()) return 0;
    const size_t i = KeyAt(track, time);
    const RigKey& a = track.keys[i];
    if (i + 1 >= track.keys.size() || time <= a.time) return a.value;
    const RigKey& b = track.keys[i + 1];
    const float span = b.time - a.time;
    const float u = span > 0 ? std::clamp((time - a.time) / span, 0.0f, 1.0f) : 1.0f;
    return a.value + (b.value - a.value) * Ease(a.ease, u);
}

const std::string* SampleSprite(const RigTrack& track, float time) {
    if (track.keys.empty()) return nullptr;
    return &track.keys[KeyAt(track, time)].sprite;
}

void RigPose::Reset(const RigModel& model) {
    parts_.resize(model.parts.size());
    for (size_t i = 0; i < model.parts.size(); ++i) {
        const RigPart& p = model.parts[i];
        RigPartPose& q = parts_[i];
        q.x = p.x;
        q.y = p.y;
        q.rotation = p.rotation;
        q.scaleX = p.scaleX;
        q.scaleY = p.scaleY;
        q.alpha = p.alpha;
        q.sprite = &p.sprite;
    }
}

void RigPose::ApplyClip(const RigModel& model, const RigClip& clip, float time) {
    float t = time;
    // A looping clip of length 1 at time 2.3 is sampled at 0.3; one that does not loop holds its
    // end pose.
    if (clip.length > 0) t = clip.loop ? std::fmod(std::max(0.0f, time), clip.length) : std::min(time, clip.length);
    for (const RigTrack& track : clip.tracks) {
        if (track.part < 0 || static_cast<size_t>(track.part) >= parts_.size()) continue;
        RigPartPose& q = parts_[static_cast<size_t>(track.part)];
        const RigPart& rest = model.parts[static_cast<size_t>(track.part)];
        switch (track.property) {
            // Values build on the rest pose, not on q, so when two layers drive the same property
            // the later one wins instead of adding up.
            case RigProperty::X: q.x = rest.x + SampleTrack(track, t); break;
            case RigProperty::Y: q.y = rest.y + SampleTrack(track, t); break;
            case RigProperty::Rotation: q.rotation = rest.rotation + SampleTrack(track, t); break;
            case RigProperty::ScaleX: q.scaleX = rest.scaleX * SampleTrack(track, t); break;
            case RigProperty::ScaleY: q.scaleY = rest.scaleY * SampleTrack(track, t); break;
            case RigProperty::Alpha: q.alpha = rest.alpha * SampleTrack(track, t); break;
            case RigProperty::Sprite:
                if (const std::string* s = SampleSprite(track, t)) q.sprite = s;
                break;
        }
    }
}

void RigPose::Evaluate(const RigModel& model, const AnimationStateMachine& sm) {
    Reset(model);
    for (int l = 0; l < sm.layerCount(); ++l) {
        const AnimState* s = sm.CurrentState(l);
        if (!s) continue;
        const int c = model.ClipIndex(s->clip.empty() ? s->name : s->clip);
        if (c >= 0) ApplyClip(model, model.clips[static_cast<size_t>(c)], sm.StateTime(l));
    }
    Solve(model);
}

void RigPose::Solve(const RigModel& model) {
    for (size_t i = 0; i < parts_.size(); ++i) {
        RigPartPose& q = parts_[i];
        const Affine2D local = Affine2D::FromTRS(q.x, q.y, q.rotation, q.scaleX, q.scaleY);
        const int parent = model.parts[i].parent;
        // One forward pass is enough while parents come before children. A parent index not below
        // i has no matrix for this pass yet, so that part is placed as a root.
        q.model = parent >= 0 && static_cast<size_t>(parent) < i ? parts_[static_cast<size_t>(parent)].model * local : local;
    }
}

int RigModel::PartIndex(const std::string& part) const {
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].name == part) return static_cast<int>(i);
    return -1;
}

int RigModel::ClipIndex(const std::string& clip) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == clip) return static_cast<int>(i);
    return -1;
}

const RigArea* RigModel::Area(const std::string& area) const {
    for (const auto& a : areas)
        if (a.name == area) return &a;
    return nullptr;
}

}  // namespace platform
