#include "audience/TypedText.h"

namespace {

// The length of the UTF-8 sequence a lead byte starts; a stray byte counts alone.
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

void TypedText::Start(std::string text) {
    full_ = std::move(text);
    timer_ = 0;
    shown_ = full_.empty() ? 0 : NextStop(0);
}

size_t TypedText::NextStop(size_t from) const {
    if (from >= full_.size()) return full_.size();
    if (full_[from] == '\\') {
        const size_t n = full_.find('n', from + 1);
        if (n != std::string::npos) return n + 1;
    }
    const size_t end = from + SequenceLength(static_cast<unsigned char>(full_[from]));
    return end < full_.size() ? end : full_.size();
}

bool TypedText::Update(float dt, bool tapped) {
    if (tapped) shown_ = full_.size();
    if (Done()) return true;
    timer_ += dt;
    // A long frame types as many characters as its time covers.
    while (timer_ >= kSecondsPerCharacter && !Done()) {
        timer_ -= kSecondsPerCharacter;
        shown_ = NextStop(shown_);
    }
    return Done();
}
