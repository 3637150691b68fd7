#pragma once
// `streamer-tool analytics`: how many times each event is in the data folder's analytics file,
// most frequent first.
#include <ostream>
#include <span>
#include <string>

#include "tools/ToolContext.h"

int RunAnalytics(std::span<const std::string> args, const ToolContext& context, std::ostream& out, std::ostream& err);
