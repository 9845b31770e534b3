#pragma once
// What the popups' buttons tell analytics: "LevelIndex" (the level number)
// and "LevelTag" (the level id's name) of the running session, plus the
// caller's own fields, sent with game-progress tracing and the funnel event.
#include "services/QG_AnalyticsUtility.h"

#include <string_view>

namespace UI::Popups {

// Empty without a running session.
QG_AnalyticsUtility::Parameters LevelButtonParameters();
void SendLevelButtonEvent(std::string_view eventName);
void SendLevelButtonEvent(std::string_view eventName, QG_AnalyticsUtility::Parameters parameters);

} // namespace UI::Popups
