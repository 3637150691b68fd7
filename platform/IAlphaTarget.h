#pragma once
// Something whose opacity a tween can drive (a widget, a panel).
namespace platform {

class IAlphaTarget {
public:
    virtual ~IAlphaTarget() = default;
    virtual float GetAlpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;  // 0..1
};

}  // namespace platform
