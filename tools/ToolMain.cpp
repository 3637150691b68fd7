/*
 * Dispatches the first argument word to a command and turns the outcome into an exit code. RunTool
 * handles help and tables itself; the other known commands get the remaining words and the
 * caller's streams, and their return code becomes the result. Results go to out and complaints to
 * err, so redirected CSV stays free of messages. PrintUsage serves both streams: out when help was
 * asked for, err after a usage error.
 */
#include "tools/ToolMain.h"

#include "core/DataTable.h"
#include "tools/AnalyticsCommand.h"
#include "tools/CloudCommand.h"
#include "tools/PlotCommand.h"
#include "tools/SaveCommand.h"
#include "tools/TablesCommand.h"

void PrintUsage(std::ostream& out) {
    out << "usage:\n"
           "  streamer-tool tables levelup|items|missions\n"
           "      print a balance table as CSV\n"
           "  streamer-tool save dump [--data-dir DIR]\n"
           "      print every stored key as JSON\n"
           "  streamer-tool save set KEY --int N | --text TEXT [--data-dir DIR]\n"
           "      write one raw stored value\n"
           "  streamer-tool save export FILE [--data-dir DIR]\n"
           "      write the whole saved state to FILE as a cloud record\n"
           "  streamer-tool save import FILE [--data-dir DIR]\n"
           "      restore the whole saved state from such a FILE\n"
           "  streamer-tool save backups [--data-dir DIR]\n"
           "      list the store's backups, newest first (time, level, money)\n"
           "  streamer-tool save restore-backup N [--data-dir DIR]\n"
           "      put backup N back (after backing up the current save)\n"
           "  streamer-tool analytics [--data-dir DIR]\n"
           "      how many times each analytics event was logged (the data folder's analytics.jsonl)\n"
           "  streamer-tool cloud save|restore|list [--cloud-dir DIR | --cloud-url URL] [--data-dir DIR]\n"
           "      copy the saved game to or from the cloud location, or list what it holds\n"
           "  streamer-tool plot RUN.csv FILE.png [OTHER.csv] [--lang ko|en|ja]\n"
           "      chart a simulation run (streamer --simulate ... --csv RUN.csv), beside another\n"
           "The data folder is DIR, else $STREAMER_DATA_DIR, else $XDG_DATA_HOME/streamer-life,\n"
           "else ~/.local/share/streamer-life.\n";
}

int RunTool(std::span<const std::string> args, const ToolContext& context, std::ostream& out,
            std::ostream& err) {
    // Starts as the usage error, so a branch that only prints a message needs no return of its
    // own: it falls through to the usage text below.
    int code = kExitUsage;
    if (args.empty()) {
        err << "streamer-tool: no command\n";
    } else if (args[0] == "help" || args[0] == "--help" || args[0] == "-h") {
        PrintUsage(out);
        return kExitOk;
    } else if (args[0] == "tables") {
        if (args.size() != 2) {
            err << "streamer-tool: tables takes one table name\n";
        } else {
            const DataTable table;
            // A false result has written nothing to out, so the unknown-table message can follow.
            // After a true result the stream state still decides: a failed write gives
            // kExitFailed.
            if (WriteTableCsv(args[1], table, out)) return out.good() ? kExitOk : kExitFailed;
            err << "streamer-tool: unknown table '" << args[1] << "'\n";
        }
    } else if (args[0] == "save") {
        code = RunSave(args.subspan(1), context, out, err);
    } else if (args[0] == "analytics") {
        code = RunAnalytics(args.subspan(1), context, out, err);
    } else if (args[0] == "cloud") {
        code = RunCloud(args.subspan(1), context, out, err);
    } else if (args[0] == "plot") {
        code = RunPlot(args.subspan(1), out, err);
    } else {
        err << "streamer-tool: unknown command '" << args[0] << "'\n";
    }
    // Also catches kExitUsage returned by a command, so its words are followed by the full usage;
    // kExitFailed passes through without it.
    if (code == kExitUsage) PrintUsage(err);
    return code;
}
