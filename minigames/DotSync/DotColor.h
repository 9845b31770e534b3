#pragma once
// The colour of a dot, and the colour a target slot waits for (None: an
// ordinary slot, or a slot that starts empty). The numbers are scene data.
#include <optional>
#include <string_view>

namespace DotSync {

enum class DotColor { None = 0, Red = 1, Green = 2 };

std::string_view NameOf(DotColor color);
// Exact case: "None", "Red", "Green".
std::optional<DotColor> ParseDotColor(std::string_view name);

} // namespace DotSync
