#include "platform/NotBuilt.h"

#include <algorithm>
#include <string>

#include "platform/Log.h"

namespace platform {

void NotBuilt::Note(const char* member) const {
    // Pointer equality is enough: each default member passes its own literal.
    if (std::find(noted_.begin(), noted_.end(), member) != noted_.end()) return;
    noted_.push_back(member);
    Log(std::string(hook_) + " not built: " + member);
}

}  // namespace platform
