#pragma once
// `streamer --simulate SECONDS [--bot NAME] [--csv FILE]`: runs the simulation the options ask
// for, prints its summary and returns the process's exit code (2 for a refused option such as
// an unknown bot). The camera makes the --screenshot picture; it may be null when none is asked.
#include <filesystem>

class SimulationCamera;
struct AppOptions;

int RunSimulationCommand(const AppOptions& options, const std::filesystem::path& assetsDir,
                         SimulationCamera* camera);
