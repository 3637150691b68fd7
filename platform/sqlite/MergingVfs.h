#pragma once
// SQLite writes each page it appends to a write-ahead log as two calls: the frame's 24-byte
// header, then the page right behind it. Every commit of the store appends one page or two, so
// half of its write calls are those headers. This VFS wraps the system's one and, for log files
// only, holds a frame header back until the write that follows it and issues both as one call
// when that write starts where the header ends; anything else (a read, a sync, a write elsewhere,
// closing) first writes the held header as it was. Nothing is reordered and nothing waits past
// the write that completes the frame, so what a commit has written when it returns is unchanged.
namespace platform {

// The VFS name to open the store with; registers it (not as the default) on first use. Null
// when SQLite has no default VFS to wrap.
const char* MergingVfsName();

}  // namespace platform
