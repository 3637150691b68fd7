#pragma once
// Implemented by the component of a pooled effect: what the effect pool starts when it hands
// the effect out.
class PoolEffect {
public:
    virtual ~PoolEffect() = default;
    virtual void StartEffect() = 0;
};
