#include "platform/TextLayoutCache.h"

#include <algorithm>
#include <cstring>

namespace platform {

TextLayoutCache::TextLayoutCache(std::size_t capacity) : capacity_(std::max<std::size_t>(1, capacity)) {
    entries_.reserve(capacity_);
}

// A kept layout is only right if every option is compared below. Four sizes, two switches and a
// colour make 28 bytes; an option added to them changes the size, and must be compared too.
static_assert(sizeof(TextLayoutOptions) == 28, "compare every option in Same()");

bool TextLayoutCache::Same(const TextLayoutOptions& a, const TextLayoutOptions& b) {
    // Bit for bit, as the label's own layout would be made from them.
    auto bits = [](float f) {
        uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        return u;
    };
    return bits(a.fontSize) == bits(b.fontSize) && a.bold == b.bold && bits(a.maxWidth) == bits(b.maxWidth) &&
           bits(a.maxHeight) == bits(b.maxHeight) && bits(a.spacingY) == bits(b.spacingY) && a.markup == b.markup &&
           a.base == b.base;
}

const TextLayout& TextLayoutCache::Get(std::string_view text, const TextLayoutOptions& options,
                                       const TextMetrics& metrics) {
    for (const Entry& e : entries_)
        if (e.text.size() == text.size() && e.metrics == &metrics && e.text == text && Same(e.options, options)) {
            ++hits_;
            return e.layout;
        }
    ++builds_;
    Entry fresh{std::string(text), options, &metrics, TextLayout::Build(text, options, metrics)};
    if (entries_.size() < capacity_) {
        entries_.push_back(std::move(fresh));
        return entries_.back().layout;
    }
    Entry& slot = entries_[next_];
    next_ = (next_ + 1) % capacity_;
    slot = std::move(fresh);
    return slot.layout;
}

}  // namespace platform
