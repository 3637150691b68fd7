#pragma once
// `streamer-tool cloud save|restore|list`: what the options window's cloud entries do, from the
// command line, on the same cloud location as the game (cloud.cfg, --cloud-dir or --cloud-url).
#include <ostream>
#include <span>
#include <string>

#include "tools/ToolContext.h"

int RunCloud(std::span<const std::string> args, const ToolContext& context, std::ostream& out, std::ostream& err);
