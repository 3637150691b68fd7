/*
 * Lists the frames for a prefix, then advances an index by elapsed time and writes that frame's
 * name into the sprite on the same object. RebuildSpriteList supplies the ordered names that
 * Update, SetFrame and Show index into, and keeps the index within them.
 */
#include "platform/UISpriteAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/UISprite.h"

namespace platform {
namespace {

// The frame number after the prefix, or -1 when the rest is not all digits.
long FrameNumber(const std::string& name, std::size_t prefixLength) {
    // Nine digits at most keeps the number inside a 32-bit long.
    if (name.size() <= prefixLength || name.size() - prefixLength > 9) return -1;
    long n = 0;
    for (std::size_t i = prefixLength; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return -1;
        n = n * 10 + (name[i] - '0');
    }
    return n;
}

}  // namespace

UISprite* UISpriteAnimation::Sprite() const { return GetComponent<UISprite>(); }

void UISpriteAnimation::SetNamePrefix(std::string prefix) {
    // The same prefix again keeps the list, so a catalog change needs RebuildSpriteList to be
    // seen.
    if (listed_ && prefix == prefix_) return;
    prefix_ = std::move(prefix);
    RebuildSpriteList();
}

void UISpriteAnimation::SetAnimation(std::string prefix, int fps, bool restart) {
    framesPerSecond = fps;
    SetNamePrefix(std::move(prefix));
    if (restart) ResetToBeginning();
    playing_ = true;
}

void UISpriteAnimation::RebuildSpriteList() {
    listed_ = true;
    std::vector<std::string> names;
    if (lister) {
        names = lister(prefix_);
    } else if (UISprite* s = Sprite()) {
        if (const SpriteCatalog* c = s->Catalog()) names = c->NamesWithPrefix(prefix_);
    }
    std::vector<std::pair<long, std::string>> numbered;
    for (std::string& n : names) {
        // An injected lister may return other names, and FrameNumber skips the prefix without
        // comparing it.
        if (!n.starts_with(prefix_)) continue;
        const long k = FrameNumber(n, prefix_.size());
        if (k >= 0) numbered.emplace_back(k, std::move(n));
    }
    // Sorted by number, so frame 10 follows 9 rather than 1; equal numbers such as 1 and 01 fall
    // back to name order.
    std::sort(numbered.begin(), numbered.end());
    frames_.clear();
    for (auto& [k, n] : numbered) frames_.push_back(std::move(n));
    // A shorter list pulls the index back to its last frame; an empty one leaves 0.
    index_ = std::clamp(index_, 0, std::max(0, frames() - 1));
}

void UISpriteAnimation::ResetToBeginning() {
    index_ = 0;
    elapsed_ = 0;
    Show();
}

void UISpriteAnimation::SetFrame(int index) {
    if (frames_.empty()) return;
    index_ = std::clamp(index, 0, frames() - 1);
    elapsed_ = 0;
    Show();
}

void UISpriteAnimation::Show() {
    if (frames_.empty()) return;
    UISprite* s = Sprite();
    if (!s) return;
    s->spriteName = frames_[static_cast<std::size_t>(index_)];
    if (snap) s->MakePixelPerfect();
}

void UISpriteAnimation::Start() {
    if (!listed_) RebuildSpriteList();
}

void UISpriteAnimation::Update() {
    if (!playing_ || frames_.size() < 2 || framesPerSecond <= 0) return;
    const Time& t = engine().time();
    elapsed_ += ignoreTimeScale ? t.unscaledDeltaTime : t.deltaTime;
    const double step = 1.0 / framesPerSecond;
    // A tiny allowance so frame lengths that are exact multiples of the step are not late.
    const double whole = std::floor((elapsed_ + 1e-7) / step);
    if (whole < 1) return;
    elapsed_ = std::max(0.0, elapsed_ - whole * step);
    // Four looping frames at 10 per second: 0.65 s makes 6 steps, which is 2 past a whole loop,
    // and about 0.05 s carries over. Without a loop, 1e9 keeps the cast and the sum within int.
    const int count = frames();
    // Whole loops are skipped at once, so a long stall costs nothing.
    const int advance = static_cast<int>(std::fmod(whole, loop ? count : 1e9));
    if (loop && advance == 0) return;
    int next = index_ + advance;
    if (loop) {
        next %= count;
    } else if (next >= count - 1) {
        next = count - 1;
        playing_ = false;
    }
    if (next != index_) {
        index_ = next;
        Show();
    }
}

}  // namespace platform
