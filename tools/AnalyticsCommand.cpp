/*
 * Counts the events in the data folder's analytics file and prints them as two aligned columns
 * with a total. The arguments override a copy of the context, from which the folder is resolved
 * before the file is counted, sorted and printed. Having no folder is a failure, but a folder
 * without the file just means no events yet.
 */
#include "tools/AnalyticsCommand.h"

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/DataDir.h"
#include "platform/FileAnalyticsClient.h"

int RunAnalytics(std::span<const std::string> args, const ToolContext& context, std::ostream& out, std::ostream& err) {
    ToolContext ctx = context;
    const std::string option(platform::kDataDirOption);
    for (size_t i = 0; i < args.size(); ++i) {
        // A --data-dir with nothing after it falls through to the usage error; when the option is
        // repeated, the last one wins.
        if (args[i] == option && i + 1 < args.size()) {
            ctx.sources.commandLine = args[++i];
        } else if (args[i].starts_with(option + "=")) {
            ctx.sources.commandLine = args[i].substr(option.size() + 1);
        } else {
            err << "streamer-tool: analytics takes only --data-dir DIR\n";
            return kExitUsage;
        }
    }
    const std::filesystem::path dir = platform::ResolveDataDir(ctx.sources);
    if (dir.empty()) {
        err << "streamer-tool: no data folder (give --data-dir DIR)\n";
        return kExitFailed;
    }
    const std::filesystem::path file = dir / std::string(platform::FileAnalyticsClient::kFileName);
    // With an error_code, exists() doesn't throw; a path that can't be examined is reported as
    // having no events yet.
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        out << "no events yet (" << file.string() << ")\n";
        return kExitOk;
    }
    int64_t unreadable = 0;
    const auto counts = platform::FileAnalyticsClient::CountEvents(file, &unreadable);
    std::vector<std::pair<std::string, int64_t>> rows(counts.begin(), counts.end());
    // Stable, so events with equal counts keep the order they had in counts.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    int64_t total = 0;
    // Starts at the length of "total", so the unsigned width - 5 below can't wrap. With a longest
    // name of 8, "total" is followed by 5 spaces.
    size_t width = 5;
    for (const auto& [name, n] : rows) {
        total += n;
        width = std::max(width, name.size());
    }
    for (const auto& [name, n] : rows) out << name << std::string(width - name.size() + 2, ' ') << n << "\n";
    out << "total" << std::string(width - 5 + 2, ' ') << total << "\n";
    if (unreadable > 0) out << "(" << unreadable << " unreadable lines skipped)\n";
    return out.good() ? kExitOk : kExitFailed;
}
