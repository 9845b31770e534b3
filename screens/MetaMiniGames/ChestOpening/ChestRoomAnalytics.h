#pragma once
// The chest room's button events: the running level's number and tag, sent
// with game-progress tracing and the funnel event.
#include "services/QG_AnalyticsUtility.h"

#include <string_view>

namespace GameMechBehaviours::MetaMiniGames::ChestOpening {

QG_AnalyticsUtility::Parameters ChestRoomEventParameters();
void SendChestRoomEvent(std::string_view eventName, QG_AnalyticsUtility::Parameters& parameters);

} // namespace GameMechBehaviours::MetaMiniGames::ChestOpening
