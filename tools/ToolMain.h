#pragma once
// The streamer-tool command line: argument words in, exit code out.
#include <ostream>
#include <span>
#include <string>

#include "tools/ToolContext.h"

void PrintUsage(std::ostream& out);
// args excludes the program name.
int RunTool(std::span<const std::string> args, const ToolContext& context, std::ostream& out,
            std::ostream& err);
