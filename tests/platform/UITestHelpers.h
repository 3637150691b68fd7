#pragma once
// Small readers over a DrawList for the widget tests.
#include <string>
#include <variant>
#include <vector>

#include "platform/DrawList.h"

namespace uitest {

// One letter per command, with the sprite name or text: "S:a", "T:hello", "C", "P".
inline std::vector<std::string> Trace(const platform::DrawList& list) {
    std::vector<std::string> out;
    for (const auto& c : list.commands) {
        if (auto* s = std::get_if<platform::DrawSprite>(&c)) out.push_back("S:" + s->sprite);
        else if (auto* t = std::get_if<platform::DrawText>(&c)) out.push_back("T:" + t->utf8);
        else if (std::holds_alternative<platform::PushClip>(c)) out.push_back("C");
        else if (std::holds_alternative<platform::PopClip>(c)) out.push_back("P");
        else out.push_back("R");
    }
    return out;
}

template <class T>
std::vector<T> All(const platform::DrawList& list) {
    std::vector<T> out;
    for (const auto& c : list.commands)
        if (auto* x = std::get_if<T>(&c)) out.push_back(*x);
    return out;
}

}  // namespace uitest
