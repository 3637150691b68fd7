#pragma once
// For a hook's default implementation, which runs when the part that should answer is not
// built yet: each member says so in the log the first time it is called on that hook object
// ("BroadcastAudienceHooks not built: ChangeAnimation"), so a missing part is visible in a run
// and in tests without flooding the log from a per-frame call.
#include <vector>

namespace platform {

class NotBuilt {
public:
    // hook: the interface's name; a string literal (kept, not copied).
    explicit NotBuilt(const char* hook) : hook_(hook) {}
    // member: a string literal; the same call site always passes the same pointer.
    void Note(const char* member) const;

private:
    const char* hook_;
    mutable std::vector<const char*> noted_;
};

}  // namespace platform
