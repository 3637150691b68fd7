/*
 * Turns command line options into a SimulationConfig, runs it and reports the outcome. The summary
 * and the names of written files go to standard output, errors and progress to standard error, so
 * the results can be redirected alone.
 */
#include "app/SimulationCommand.h"

#include <unistd.h>

#include <cstdio>

#include "app/AppOptions.h"
#include "app/Simulation.h"

int RunSimulationCommand(const AppOptions& options, const std::filesystem::path& assetsDir,
                         SimulationCamera* camera) {
    SimulationConfig c;
    // A missing length becomes 0, which RunSimulation refuses with code 2.
    c.seconds = options.simulate.value_or(0);
    // Assigned only when given, so the configuration's own default bot stays otherwise.
    if (options.bot) c.bot = *options.bot;
    c.dt = options.dt;
    c.seed = options.seed;
    c.locale = options.lang;
    c.dataDir = options.dataDir;
    c.assetsDir = assetsDir;
    if (options.csv) c.csv = *options.csv;
    if (options.screenshot) c.screenshot = *options.screenshot;
    c.progress = isatty(fileno(stderr)) != 0;
    if (options.plot) c.plot = *options.plot;
    if (options.compare) c.compare = *options.compare;
    c.menu = options.menu;
    c.camera = camera;
    c.adOverrides = options.adOverrides;

    SimulationOutcome out = RunSimulation(c);
    // A refused configuration returns before the summary, as nothing was played.
    if (out.exitCode == 2) {
        std::fprintf(stderr, "streamer: %s\n", out.error.c_str());
        return 2;
    }
    // A run that played prints what it got even when writing a file afterwards failed.
    if (out.report.wallSeconds > 0 || !out.report.bot.empty())
        std::fputs(out.report.Summary().c_str(), stdout);
    // Returns before the lines below, so after a failure no file is listed as written, even one
    // that was.
    if (out.exitCode != 0) {
        std::fprintf(stderr, "streamer: %s\n", out.error.c_str());
        return out.exitCode;
    }
    if (options.csv)
        std::printf("csv written: %s (%zu minutes)\n", options.csv->c_str(), out.report.minutes.size());
    if (options.screenshot) std::printf("screenshot written: %s\n", options.screenshot->c_str());
    if (options.plot) std::printf("chart written: %s\n", options.plot->c_str());
    return 0;
}
