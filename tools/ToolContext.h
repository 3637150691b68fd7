#pragma once
// What a run of streamer-tool depends on besides its arguments, so tests can supply their own.
#include "platform/DataDir.h"

namespace platform {
class NowSource;
}

struct ToolContext {
    // Where the saved data lives; the --data-dir option, when given, replaces commandLine.
    platform::DataDirSources sources;
    const platform::NowSource* now = nullptr;
};

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // the command was understood but could not be done
inline constexpr int kExitUsage = 2;   // unknown command, key or option
