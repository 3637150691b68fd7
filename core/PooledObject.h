#pragma once
// Marks an object of the root object's pools, so that the pool forgets it when the object is
// destroyed with its scene instead of keeping a dangling entry.
#include "platform/Component.h"

class PooledObject : public platform::Component {
public:
    void OnDestroy() override;
};
