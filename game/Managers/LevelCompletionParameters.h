#pragma once
// What a finished level passes on: (success flag, the constant false).
#include <array>

namespace Managers {

using LevelCompletionParameters = std::array<bool, 2>;

} // namespace Managers
