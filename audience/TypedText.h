#pragma once
// A line typed out one character at a time, as the introduction's balloons show it: the first
// character at once, one more every 0.07 s, the whole line on a tap. A backslash and what
// follows it up to the next "n" appear together, so an escaped line break never shows half.
#include <cstddef>
#include <string>
#include <string_view>

class TypedText {
public:
    static constexpr float kSecondsPerCharacter = 0.07f;

    // Starts typing text; its first character shows at once.
    void Start(std::string text);
    // Advances by dt; a tap shows the rest at once. Returns whether the line is whole.
    bool Update(float dt, bool tapped);

    std::string_view Shown() const { return std::string_view(full_).substr(0, shown_); }
    const std::string& Full() const { return full_; }
    bool Done() const { return shown_ >= full_.size(); }

private:
    // Where the unit that starts at byte `from` ends.
    size_t NextStop(size_t from) const;

    std::string full_;
    size_t shown_ = 0;
    float timer_ = 0;
};
