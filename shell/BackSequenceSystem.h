#pragma once
// The device's back key: closes the open popup, else cancels the quit dialog, else opens it.
// Other windows do not react to it.
#include "platform/Component.h"

class BackSequenceSystem : public platform::Component {
public:
    void Update() override;
};
