#pragma once
// `streamer-tool save ...`: dump, set, export and import of the saved-data store.
#include <ostream>
#include <span>
#include <string>

#include "tools/ToolContext.h"

// args are the words after "save". Returns an exit code; on kExitUsage the reason has been
// written to err and the caller adds the usage text.
int RunSave(std::span<const std::string> args, const ToolContext& context, std::ostream& out,
            std::ostream& err);
