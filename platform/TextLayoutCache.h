#pragma once
// Layouts kept for texts that come back. Labels that show the same few texts over and over
// (the pooled income pop-ups: a tap's amount, or the sums of a slide's steps) share one of these,
// so a text that one of them laid out is not laid out again by the next. A kept layout is exactly
// what TextLayout::Build gives for the same text, options and metrics; the metrics must answer
// the same for the same text while the cache lives (as they must for a label's own layout).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextLayout.h"

namespace platform {

class TextLayoutCache {
public:
    // capacity: how many texts are kept; the oldest kept one makes way for a new one.
    explicit TextLayoutCache(std::size_t capacity = 32);

    const TextLayout& Get(std::string_view text, const TextLayoutOptions& options, const TextMetrics& metrics);

    // Lookups answered from a kept layout, and layouts made.
    uint64_t hits() const { return hits_; }
    uint64_t builds() const { return builds_; }

private:
    struct Entry {
        std::string text;
        TextLayoutOptions options;
        const TextMetrics* metrics = nullptr;
        TextLayout layout;
    };
    static bool Same(const TextLayoutOptions& a, const TextLayoutOptions& b);

    std::vector<Entry> entries_;
    std::size_t capacity_;
    std::size_t next_ = 0;  // the slot a new text takes once the cache is full
    uint64_t hits_ = 0, builds_ = 0;
};

}  // namespace platform
