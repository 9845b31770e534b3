#pragma once
// What the bubbles tell analytics: "Level" (the level number) and "LevelTag"
// of the running session, sent with game-progress tracing and the funnel event.
#include "services/QG_AnalyticsUtility.h"

#include <string_view>

namespace UI::Overlays::Floating3DItemOverlayUIElements {

QG_AnalyticsUtility::Parameters BubbleEventParameters();
void SendBubbleEvent(std::string_view eventName, QG_AnalyticsUtility::Parameters& parameters);

} // namespace UI::Overlays::Floating3DItemOverlayUIElements
