#pragma once
// A component lookup kept between frames: the dynamic_cast search of GetComponent runs again
// only after the object's components changed (one was added or removed), not on every call.
#include <cstdint>

#include "platform/GameObject.h"

namespace platform {

template <class T>
class CachedComponent {
public:
    T* Get(const GameObject& object) const {
        if (object_ != &object || version_ != object.componentsVersion()) {
            found_ = object.GetComponent<T>();
            object_ = &object;
            version_ = object.componentsVersion();
        }
        return found_;
    }

private:
    mutable const GameObject* object_ = nullptr;
    mutable uint64_t version_ = 0;
    mutable T* found_ = nullptr;
};

}  // namespace platform
