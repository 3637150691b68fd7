/*
 * Connects the process's arguments, environment, clock and standard streams to RunTool, whose
 * result becomes the exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "platform/NowSource.h"
#include "tools/ToolMain.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const platform::SystemNowSource now;
    ToolContext context;
    context.sources = platform::DataDirSources::FromEnvironment(std::nullopt);
    // Borrowed pointer: now must outlive the RunTool call.
    context.now = &now;
    const int code = RunTool(args, context, std::cout, std::cerr);
    std::cout.flush();
    return code;
}
