#pragma once
// Finds a file of the authored content folder at run time: $HEIST_CONTENT_DIR,
// then $HEIST_SOURCE_DIR/content, then content/ beside or above the
// executable (build trees sit two levels below the source root), then
// content/ in the working folder.
#include <optional>
#include <string>
#include <string_view>

namespace heist::services {

std::optional<std::string> FindContentFile(std::string_view relativePath);

} // namespace heist::services
