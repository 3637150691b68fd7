#pragma once
// streamer-tool plot RUN.csv FILE.png [OTHER.csv] [--lang ko|en|ja]: the chart of a simulation
// run (its --csv file), with a second run beside it when given.
#include <ostream>
#include <span>
#include <string>

int RunPlot(std::span<const std::string> args, std::ostream& out, std::ostream& err);
