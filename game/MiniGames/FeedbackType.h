#pragma once
// The feedback the HUD shows with a money report: four distinct kinds,
// compared for equality (not flags).
#include <cstdint>

namespace UI::Panels {

enum class FeedbackType : int32_t {
    None = 0,
    SmallFeedback = 1,
    LargeFeedback = 2,
    SmallAndLargeFeedback = 3
};

} // namespace UI::Panels
