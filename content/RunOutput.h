#pragma once
// The lines a run prints for whoever drives it (level ends, the first level,
// a hung level). Each goes out as one flushed write, so a process killed
// right after a level sees that level's line in full or not at all.
#include <string_view>

namespace heist::content {

void WriteRunLine(std::string_view line);

} // namespace heist::content
