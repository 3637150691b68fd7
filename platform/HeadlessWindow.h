#pragma once
// A window that shows nothing: input comes from a queue, frames are counted (and, on request,
// the last one kept so it can be written to a PNG by the software renderer).
#include <cstdint>

#include "platform/HeadlessTextMetrics.h"
#include "platform/Window.h"

namespace platform {

class HeadlessWindow final : public Window {
public:
    HeadlessWindow() = default;

    // Scripted touches: each queued snapshot is returned by one later Poll, in order; with
    // none queued, Poll returns an empty snapshot.
    ScriptedInput& Script() { return script_; }
    InputSnapshot Poll() override { return script_.Poll(); }

    void Present(const DrawList& frame) override;
    void SetKeepLastFrame(bool keep) { keepLastFrame_ = keep; }
    const DrawList& LastFrame() const { return lastFrame_; }
    int64_t PresentedFrames() const { return presentedFrames_; }

    void SetRenderResolution(PixelSize size) override;
    PixelSize RenderResolution() const override { return renderResolution_; }
    PixelSize NativeResolution() const override;

    const TextMetrics& Metrics() const override { return metrics_; }

private:
    ScriptedInput script_;
    DrawList lastFrame_;
    bool keepLastFrame_ = false;
    int64_t presentedFrames_ = 0;
    PixelSize renderResolution_{540, 960};
    HeadlessTextMetrics metrics_;
};

}  // namespace platform
