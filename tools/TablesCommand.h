#pragma once
// `streamer-tool tables NAME`: a balance table as CSV with a header line.
#include <ostream>
#include <string_view>

class DataTable;

// False (and nothing written) when name is not one of "levelup", "items", "missions".
bool WriteTableCsv(std::string_view name, const DataTable& table, std::ostream& out);
