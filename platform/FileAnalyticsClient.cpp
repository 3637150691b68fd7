/*
 * Turns game events into JSON lines in a size-limited file and reads such a file back to count
 * events by name. Both LogEvent overloads go through Append, which formats the line, lets
 * KeepNewest trim the file if the line would not fit, and then opens the file, writes and closes
 * it again. The only state carried between events is the flag that a failure was logged. Counting
 * needs no client object: CountEvents hands each line to EventName, which parses just the narrow
 * JSON that FormatLine produces.
 */
#include "platform/FileAnalyticsClient.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "platform/NowSource.h"

namespace platform {
namespace {

// Adds the surrounding quotes too, so callers append only keys and punctuation. Bytes from 0x80 up
// pass through unchanged, which keeps UTF-8 text readable in the file.
void AppendEscaped(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        // Where char is signed, a byte from 0x80 up would compare as negative and be taken for a
        // control character below.
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (u < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", u);
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

// The JSON string starting at text[i] (a quote), unescaped; i ends after its closing quote.
std::optional<std::string> ReadString(std::string_view text, size_t& i) {
    if (i >= text.size() || text[i] != '"') return std::nullopt;
    std::string out;
    for (++i; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            ++i;
            return out;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash as the last character means the line was cut off, so there is nothing to
        // decode.
        if (++i >= text.size()) return std::nullopt;
        switch (text[i]) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'u': {
                // Here i is on the 'u', so the last of its four hex digits is text[i + 4], which
                // must still be inside the text.
                if (i + 4 >= text.size()) return std::nullopt;
                unsigned v = 0;
                for (int k = 1; k <= 4; ++k) {
                    const char h = text[i + static_cast<size_t>(k)];
                    v <<= 4;
                    if (h >= '0' && h <= '9') v |= static_cast<unsigned>(h - '0');
                    else if (h >= 'a' && h <= 'f') v |= static_cast<unsigned>(h - 'a' + 10);
                    else if (h >= 'A' && h <= 'F') v |= static_cast<unsigned>(h - 'A' + 10);
                    else return std::nullopt;
                }
                // Stops on the last digit; the loop's own ++i then steps past it.
                i += 4;
                if (v >= 0x80) return std::nullopt;  // the game writes only control characters so
                out += static_cast<char>(v);
                break;
            }
            default: return std::nullopt;
        }
    }
    // The text ran out before a closing quote, as in a half-written line.
    return std::nullopt;
}

}  // namespace

FileAnalyticsClient::FileAnalyticsClient(std::filesystem::path file, const NowSource& now, std::uintmax_t limitBytes)
    : file_(std::move(file)), now_(&now), limit_(limitBytes) {}

// Calls done before returning. A bare file name has an empty parent path, so the current folder is
// checked instead; a folder that cannot be examined reports false, and none is created.
void FileAnalyticsClient::CheckAndFixDependencies(std::function<void(bool)> done) {
    std::error_code ec;
    const bool ok = std::filesystem::is_directory(file_.parent_path().empty() ? "." : file_.parent_path(), ec);
    if (done) done(ok);
}

void FileAnalyticsClient::LogEvent(const std::string& name) { Append({name, {}, 0}); }

// With an empty parameter FormatLine leaves out the value as well, so the line equals that of the
// other overload.
void FileAnalyticsClient::LogEvent(const std::string& name, const std::string& parameter, int32_t value) {
    Append({name, parameter, value});
}

std::string FileAnalyticsClient::FormatLine(std::string_view time, const AnalyticsEvent& event) {
    std::string line = "{\"time\":";
    AppendEscaped(line, time);
    line += ",\"name\":";
    AppendEscaped(line, event.name);
    if (!event.parameter.empty()) {
        line += ",\"parameter\":";
        AppendEscaped(line, event.parameter);
        line += ",\"value\":" + std::to_string(event.value);
    }
    line += '}';
    return line;
}

// Walks the top-level keys and returns at the first "name" with a string value, without checking
// what follows it. For {"time":"t","name":"use_item"} the time is skipped, the comma passed, and
// use_item returned. An empty name counts as unreadable.
std::optional<std::string> FileAnalyticsClient::EventName(std::string_view line) {
    if (line.empty() || line.front() != '{' || line.back() != '}') return std::nullopt;
    // Keys are read in turn; a string value is skipped or taken, a number skipped.
    size_t i = 1;
    while (i < line.size()) {
        auto key = ReadString(line, i);
        if (!key || i >= line.size() || line[i] != ':') return std::nullopt;
        ++i;
        if (i < line.size() && line[i] == '"') {
            auto value = ReadString(line, i);
            if (!value) return std::nullopt;
            if (*key == "name") return value->empty() ? std::nullopt : std::optional<std::string>(std::move(*value));
        } else {
            while (i < line.size() && line[i] != ',' && line[i] != '}') ++i;
        }
        if (i >= line.size()) return std::nullopt;
        // The object ended without a name.
        if (line[i] == '}') return std::nullopt;
        ++i;  // the comma
    }
    return std::nullopt;
}

std::map<std::string, int64_t> FileAnalyticsClient::CountEvents(const std::filesystem::path& file, int64_t* unreadable) {
    std::map<std::string, int64_t> counts;
    if (unreadable) *unreadable = 0;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // Blank lines count neither as events nor as unreadable.
        if (line.empty()) continue;
        if (auto name = EventName(line)) {
            ++counts[*name];
        } else if (unreadable) {
            ++*unreadable;
        }
    }
    return counts;
}

// Makes room for incoming bytes, and does nothing while the file would still fit the limit exactly
// or cannot be measured, as before the first event.
void FileAnalyticsClient::KeepNewest(std::uintmax_t incoming) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file_, ec);
    if (ec || size + incoming <= limit_) return;
    std::ifstream in(file_, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    in.close();
    // Drop whole lines from the front until about half the limit remains.
    const std::uintmax_t keep = limit_ / 2 > incoming ? limit_ / 2 - incoming : 0;
    // With a limit of 1000, a file of 990 bytes and 100 incoming, keep is 500 - 100 = 400 and from
    // is 590.
    size_t from = text.size() > keep ? text.size() - keep : 0;
    if (from > 0) {
        // Starting one byte early matters when from is already the start of a line: the break just
        // before it is found and that line is kept whole. Otherwise the cut line is dropped up to
        // its end, and with no break left everything goes.
        const size_t nl = text.find('\n', from - 1);
        from = nl == std::string::npos ? text.size() : nl + 1;
    }
    // The kept lines go to a second file that replaces the first only once written, so a failed
    // write leaves the old events in place.
    const std::filesystem::path temp = file_.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(text.data() + from, static_cast<std::streamsize>(text.size() - from));
        out.flush();
        if (!out) {
            std::filesystem::remove(temp, ec);
            return;
        }
    }
    std::filesystem::rename(temp, file_, ec);
}

void FileAnalyticsClient::Append(const AnalyticsEvent& event) {
    const std::string line = FormatLine(now_->LocalNow().ToText(), event) + "\n";
    // Must come before the file is opened for appending, because trimming replaces the file by a
    // rename and a stream opened earlier could still point at the old one.
    KeepNewest(line.size());
    std::ofstream out(file_, std::ios::binary | std::ios::app);
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
    out.flush();
    // The flag is never cleared, so a client logs one failure in its lifetime, however many events
    // are lost.
    if (!out && !failureLogged_) {
        failureLogged_ = true;
        Log("analytics: cannot write " + file_.string() + "; events are not kept");
    }
}

}  // namespace platform
