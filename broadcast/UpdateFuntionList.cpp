/*
 * Runs registered callbacks through two vectors: Run walks one, and the other takes whatever is
 * added during the walk. Tokens count up from 1, which leaves 0 free to mark a removed entry. Run
 * calls Settle last, which drops the marked entries and then appends the waiting ones in order.
 */
#include "broadcast/UpdateFuntionList.h"

#include <algorithm>

int32_t UpdateFuntionList::Add(UpdateFuntion fn) {
    const int32_t token = nextToken_++;
    (running_ ? added_ : entries_).push_back({token, std::move(fn)});
    ++live_;
    return token;
}

void UpdateFuntionList::Remove(int32_t token) {
    if (token == 0) return;
    auto match = [token](const Entry& e) { return e.token == token; };
    if (auto it = std::find_if(added_.begin(), added_.end(), match); it != added_.end()) {
        added_.erase(it);
        --live_;
        return;
    }
    auto it = std::find_if(entries_.begin(), entries_.end(), match);
    if (it == entries_.end()) return;
    --live_;
    if (running_) {
        // Run skips a zero token and a repeated Remove no longer finds it, so live_ falls only
        // once.
        it->token = 0;
        removedDuringRun_ = true;
    } else {
        entries_.erase(it);
    }
}

void UpdateFuntionList::Run() {
    if (running_) return;  // a function that runs the list again gets nothing more this frame
    running_ = true;
    for (const Entry& e : entries_)
        if (e.token != 0 && e.fn) e.fn();
    running_ = false;
    Settle();
}

void UpdateFuntionList::Settle() {
    if (removedDuringRun_) {
        removedDuringRun_ = false;
        std::erase_if(entries_, [](const Entry& e) { return e.token == 0; });
    }
    if (!added_.empty()) {
        for (Entry& e : added_) entries_.push_back(std::move(e));
        added_.clear();
    }
}
