#pragma once
// The simulation's screenshot drawn in software with SDL: the real fonts (which also measure the
// run's text, so the picture's layout is what the window shows) and the real sprites.
#include <filesystem>

#include "app/Simulation.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SdlTextMetrics.h"

class SdlSimulationCamera final : public SimulationCamera {
public:
    explicit SdlSimulationCamera(std::filesystem::path assetsDir) : assetsDir_(std::move(assetsDir)) {}

    const platform::TextMetrics& Metrics() const override { return metrics_; }
    bool Save(const platform::DrawList& frame, platform::PixelSize size, const std::filesystem::path& file) override;

private:
    std::filesystem::path assetsDir_;
    platform::sdl::FontLibrary fonts_;
    platform::sdl::SdlTextMetrics metrics_{fonts_};
};
