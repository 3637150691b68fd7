#pragma once
// `streamer-tool save ...`: dump, set, export and import of the saved-data store.
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "tools/ToolContext.h"

// args are the words after "save". Returns an exit code; on kExitUsage the reason has been
// written to err and the caller adds the usage text.
int RunSave(std::span<const std::string> args, const ToolContext& context, std::ostream& out,
            std::ostream& err);

// The stored player record as a cloud record (checked to read back); false with the reason in err.
bool StoredRecordBytes(const ToolContext& context, std::vector<uint8_t>* bytes, std::ostream& err);
// Writes a cloud record over the store, after backing the store up; a record that does not read
// (damaged, hostile, another class) changes nothing.
int RestoreRecordBytes(std::span<const uint8_t> bytes, const std::string& from, const ToolContext& context,
                       std::ostream& err);
