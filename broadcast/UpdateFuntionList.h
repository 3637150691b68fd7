#pragma once
// The per-frame functions other objects register with the broadcast screen, called once a
// frame in the order of registration. A function may add or remove functions (itself
// included) while the list runs: every function registered when the run began is called once,
// unless it was removed before its turn (its owner may be gone); one added meanwhile first
// runs on the next frame.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// A parameterless per-frame function registered with the broadcast screen.
using UpdateFuntion = std::function<void()>;

class UpdateFuntionList {
public:
    // Returns the token that removes it.
    int32_t Add(UpdateFuntion fn);
    void Remove(int32_t token);
    void Run();
    // Functions registered and not removed.
    size_t size() const { return live_; }

private:
    struct Entry {
        int32_t token = 0;  // 0 once removed
        UpdateFuntion fn;
    };
    // While a run walks the list its entries stay where they are: removals only mark them and
    // additions wait beside it, so a running function is never moved or destroyed. Both are
    // settled when the run ends.
    void Settle();

    std::vector<Entry> entries_;
    std::vector<Entry> added_;
    size_t live_ = 0;
    int32_t nextToken_ = 1;
    bool running_ = false;
    bool removedDuringRun_ = false;
};
