#pragma once
// Base of the scene services: the first T created stays T's instance; later ones do not
// replace it. The instance is cleared when that object is destroyed.
#include "platform/Component.h"

namespace platform {

template <class T>
class Singleton : public Component {
public:
    static T* Instance() { return instance_ ? static_cast<T*>(instance_) : nullptr; }

protected:
    Singleton() {
        if (!instance_) instance_ = this;
    }
    ~Singleton() override {
        if (instance_ == this) instance_ = nullptr;
    }

private:
    // Held as the base so no downcast happens before T is fully built.
    inline static Singleton* instance_ = nullptr;
};

}  // namespace platform
