#pragma once
// The bonus totals the income formulas read. The root object derives them from the owned
// items; the player record is handed them instead of looking for the root object.
#include <cstdint>

class IncomeBonuses {
public:
    virtual ~IncomeBonuses() = default;
    virtual int32_t GetTotalTouchGold() const = 0;
    virtual int32_t GetTotalOneSecondGold() const = 0;
    virtual int32_t GetTotalMultipleTouchGold() const = 0;
    virtual int32_t GetTotalMultipleSecondGold() const = 0;
};
