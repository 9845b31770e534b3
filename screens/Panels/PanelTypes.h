#pragma once
// The panels, keyed as the screen manager registers them.
#include <cstdint>

namespace UI::Panels::Enums {

enum class PanelTypes : int32_t {
    GamePanel = 0,
};

} // namespace UI::Panels::Enums
